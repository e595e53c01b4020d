/*
 * Converts between wall-clock instants, calendar fields in the device's time zone and a fixed text
 * form. The C library does the time zone work, and fractions of a second are lost on the way.
 */
#include "platform/notifications/LocalDateTime.h"

#include <fmt/core.h>

#include <cstdio>
#include <ctime>

namespace platform {

LocalDateTime LocalDateTime::FromInstant(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The C structure counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::chrono::system_clock::time_point LocalDateTime::ToInstant() const {
    using Clock = std::chrono::system_clock;
    // The range is checked before converting, because a year such as 3000 would overflow the
    // clock's nanosecond count.
    if (year < kFirstYear) return Clock::time_point::min();
    if (year > kLastYear) return Clock::time_point::max();
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // let the time zone say whether summer time applies
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string LocalDateTime::ToText() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    LocalDateTime t;
    char tail = 0;
    // The scan needs a terminated string, which a view does not promise.
    const std::string copy(text);
    // The seventh item catches trailing text: "2026-12-24 01:55:00x" fills 7 items and is refused,
    // as is a text that fills fewer than 6.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &tail) != 6)
        return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 60)
        return std::nullopt;
    return t;
}

}  // namespace platform
