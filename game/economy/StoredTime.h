#pragma once
// Points in time kept in the settings store as the decimal text of a signed 64-bit date-time value: the low
// 62 bits count 100-nanosecond ticks since 0001-01-01 00:00:00 UTC, the top two bits hold the kind
// (00 unspecified, 01 UTC, 10 local). We write local-kind values, so the text is negative.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace economy {

using Instant = std::chrono::system_clock::time_point;

// The local-kind value of `instant`.
std::int64_t EncodeLocalTime(Instant instant);
// The instant a value stands for; nothing for the unused kind 11 and for tick counts past 9999-12-31. A date
// further than about 146 years from 1970 reads as that limit (1824 or 2116), so it stays past or future.
std::optional<Instant> DecodeTime(std::int64_t value);
// Nothing when `text` is not a whole signed 64-bit decimal or encodes an impossible date.
std::optional<Instant> ParseStoredTime(std::string_view text);

// Writes `instant` under `key` and flushes the store to disk.
void StoreTime(engine::SettingsStore& store, const std::string& key, Instant instant);
// The instant under `key`; `fallback` when the key is absent or empty, and, with a warning naming the key,
// when its text cannot be read.
Instant ReadStoredTime(const engine::SettingsStore& store, const std::string& key, Instant fallback);

// For things that happen at most once an interval: whether `interval` has passed since the time under `key`
// (false when none is stored, as on a fresh install). When it has, or when none is stored, `now` is stored
// under `key` as the start of the next interval.
bool TakeIntervalIfPassed(engine::SettingsStore& store, const std::string& key,
                          std::chrono::system_clock::duration interval, Instant now);

}  // namespace economy
