#include "game/economy/StoredTime.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/settings/SettingsStore.h"

namespace economy {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// Ticks of 9999-12-31 23:59:59.9999999, the last representable moment.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr std::uint64_t kTickMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kLocalKind = std::uint64_t{2} << 62;

std::int64_t ToTicks(Instant instant) {
    return std::chrono::duration_cast<Ticks>(instant.time_since_epoch()).count() + kUnixEpochTicks;
}

// The wall clock counts in a finer unit than ticks, so it reaches less far from 1970 than the encoding.
// Dates beyond half its reach stand at that limit: still far past or far future, and far enough inside the
// clock's range that the time from now to them cannot overflow.
Instant FromTicks(std::int64_t ticks) {
    constexpr std::int64_t reach = std::chrono::duration_cast<Ticks>(Instant::duration::max()).count() / 2;
    const std::int64_t sinceEpoch = std::clamp(ticks - kUnixEpochTicks, -reach, reach);
    return Instant(std::chrono::duration_cast<Instant::duration>(Ticks(sinceEpoch)));
}

// Offset of local time from UTC at `instant`, for values of the unspecified kind (a local wall clock).
std::chrono::seconds LocalOffset(Instant instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace

std::int64_t EncodeLocalTime(Instant instant) {
    const std::uint64_t ticks = static_cast<std::uint64_t>(ToTicks(instant)) & kTickMask;
    return static_cast<std::int64_t>(ticks | kLocalKind);
}

std::optional<Instant> DecodeTime(std::int64_t value) {
    const std::uint64_t bits = static_cast<std::uint64_t>(value);
    const std::uint64_t kind = bits >> 62;
    const auto ticks = static_cast<std::int64_t>(bits & kTickMask);
    if (kind == 3 || ticks > kMaxTicks) return std::nullopt;
    const Instant instant = FromTicks(ticks);
    return kind == 0 ? instant - LocalOffset(instant) : instant;
}

std::optional<Instant> ParseStoredTime(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return DecodeTime(value);
}

void StoreTime(engine::SettingsStore& store, const std::string& key, Instant instant) {
    store.SetString(key, std::to_string(EncodeLocalTime(instant)));
    store.Flush();
}

Instant ReadStoredTime(const engine::SettingsStore& store, const std::string& key, Instant fallback) {
    // Read in place: the main menu's countdown asks every frame.
    const std::string* text = store.FindString(key);
    if (!text || text->empty()) return fallback;
    if (std::optional<Instant> instant = ParseStoredTime(*text)) return *instant;
    engine::log::Warning("Stored time under \"{}\" is not a valid date-time value: \"{}\"", key, *text);
    return fallback;
}

bool TakeIntervalIfPassed(engine::SettingsStore& store, const std::string& key,
                          std::chrono::system_clock::duration interval, Instant now) {
    const bool stored = store.HasKey(key) && !store.GetString(key, "").empty();
    const bool passed = stored && now - ReadStoredTime(store, key, now) >= interval;
    if (passed || !stored) StoreTime(store, key, now);
    return passed;
}

}  // namespace economy
