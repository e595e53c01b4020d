#pragma once
// The cipher of the save file: the file is a 16-byte initialisation vector in clear, then AES-256-CBC with
// PKCS#7 padding of the text, under a key derived by PBKDF2-HMAC-SHA1 (1000 iterations) from a password
// and a salt. Every failure throws SaveDataError.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace Core::Data::cipher {

inline constexpr std::size_t kVectorLength = 16;
inline constexpr std::size_t kKeyLength = 32;
inline constexpr std::size_t kBlockLength = 16;
inline constexpr int kKeyIterations = 1000;

using Key = std::array<unsigned char, kKeyLength>;
using Vector = std::array<unsigned char, kVectorLength>;

Key DeriveKey(std::string_view password, std::span<const unsigned char> salt);
// Bytes from the system's cryptographically secure generator.
Vector RandomVector();

// The file's bytes: `vector`, then the ciphertext of `text`.
std::string Seal(const Key& key, const Vector& vector, std::string_view text);
// The text of a file made by Seal. A file whose length is not 16 plus a positive multiple of 16, or whose
// padding is wrong (another key, damaged bytes), throws SaveDataError.
std::string Open(const Key& key, std::string_view fileBytes);

}  // namespace Core::Data::cipher
