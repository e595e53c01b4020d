#pragma once
// Paying into and taking from the profile's three currencies.
#include <cstdint>
#include <string_view>

namespace economy {

enum class Wallet { Coins, Gems, Spins };

// Adds `amount` (negative takes away) to `wallet`; the balance stops at the ends of its range and never
// goes below 0, and the profile saves. Without a profile manager nothing changes and a warning names
// `payer`.
bool AddToWallet(Wallet wallet, std::int64_t amount, std::string_view payer);
// The balance of `wallet`, 0 without a profile manager.
std::int32_t WalletBalance(Wallet wallet);

}  // namespace economy
