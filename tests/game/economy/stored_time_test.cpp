// The stored time text: 64-bit date-time values with a kind marker, kept as decimal text.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/settings/SettingsStore.h"
#include "game/economy/StoredTime.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace std::chrono;
using economy::Instant;
using Ticks = duration<std::int64_t, std::ratio<1, 10000000>>;

// 2026-12-23 00:00:00 UTC, and the local-kind value that stands for it.
const Instant kKnownInstant = sys_days{year{2026} / December / 23};
// The top two bits hold the kind and the other 62 hold 100 ns ticks. The local kind sets just the
// top bit, so the number is -9223372036854775808 + 639335808000000000 = -8584036228854775808.
constexpr std::int64_t kKnownLocalValue = -8584036228854775808;

TEST(StoredTimeTest, AKnownValueDecodesToItsInstant) {
    EXPECT_EQ(economy::EncodeLocalTime(kKnownInstant), kKnownLocalValue);
    EXPECT_EQ(economy::ParseStoredTime("-8584036228854775808"), kKnownInstant);
}

TEST(StoredTimeTest, EveryKindButTheUnusedOneDecodes) {
    constexpr std::int64_t ticks = 639335808000000000;
    EXPECT_EQ(economy::DecodeTime(ticks | (std::int64_t{1} << 62)), kKnownInstant);  // UTC kind
    // An unspecified kind is read in the machine's own time zone, so the exact instant varies and
    // just its presence is checked.
    EXPECT_TRUE(economy::DecodeTime(ticks).has_value());  // unspecified: a local wall clock
    // The shift is done unsigned because 3 << 62 does not fit a signed 64-bit value; both kind
    // bits set is the refused combination.
    EXPECT_FALSE(economy::DecodeTime(static_cast<std::int64_t>(std::uint64_t{3} << 62 | ticks)).has_value());
}

TEST(StoredTimeTest, AWrittenInstantReadsBackToTheSameTick) {
    // 1234500 ns is exactly 12345 ticks, so flooring to ticks loses nothing here.
    const Instant written = kKnownInstant + hours(5) + minutes(7) + nanoseconds(1234500);
    testing_support::TempFolder folder;
    engine::SettingsStore store(folder.path() / "settings.json");
    economy::StoreTime(store, "Next", written);
    EXPECT_EQ(store.GetString("Next").front(), '-');
    EXPECT_EQ(economy::ReadStoredTime(store, "Next", Instant{}), floor<Ticks>(written));
    // The first store is still open, so the value must already be in the file by now.
    engine::SettingsStore reopened(folder.path() / "settings.json");
    EXPECT_EQ(economy::ReadStoredTime(reopened, "Next", Instant{}),
              economy::ReadStoredTime(store, "Next", Instant{}));
}

TEST(StoredTimeTest, UnreadableTextReadsAsTheDefaultWithAWarning) {
    engine::SettingsStore store;
    const Instant fallback = kKnownInstant + hours(1);
    EXPECT_EQ(economy::ReadStoredTime(store, "Next", fallback), fallback);
    // In order: no digits, trailing letters, a bare sign, more than 64 bits, a leading blank, a
    // local kind whose ticks lie past year 9999, and the first tick after year 9999.
    for (const char* text : {"soon", "12abc", "-", "99999999999999999999", " 5", "-4611686018427387905",
                             "3155378976000000000"}) {
        SCOPED_TRACE(text);
        // A new capture for each text keeps an earlier warning from passing the check.
        engine::LogCapture logs;
        store.SetString("Next", text);
        EXPECT_EQ(economy::ReadStoredTime(store, "Next", fallback), fallback);
        EXPECT_TRUE(logs.Contains("Stored time under \"Next\" is not a valid date-time value"));
    }
}

}  // namespace
