#pragma once
// A date and time on the device's local calendar, to the second: what local notifications are scheduled
// at. Converts to and from instants of the wall clock through the machine's time zone.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;

    // The years whose every instant the wall clock can hold (its nanosecond count ends in 1677 and 2262).
    static constexpr int kFirstYear = 1678;
    static constexpr int kLastYear = 2261;
    bool InClockRange() const { return year >= kFirstYear && year <= kLastYear; }

    static LocalDateTime FromInstant(std::chrono::system_clock::time_point instant);
    // A date outside the clock's range gives the clock's first or last instant, never an overflow.
    std::chrono::system_clock::time_point ToInstant() const;

    // "2026-12-24 01:55:00"
    std::string ToText() const;
    // The form ToText writes; nothing when `text` is not a valid date and time.
    static std::optional<LocalDateTime> Parse(std::string_view text);
};

}  // namespace platform
