/*
 * Splits a count of seconds into hours, minutes and seconds and formats them through a stack
 * buffer.
 */
#include "game/economy/RewardCountdown.h"

#include <fmt/format.h>

namespace economy {

void WriteRewardCountdown(std::int64_t seconds, std::string& label) {
    char buffer[32];
    // 90061 s is 25 h 1 min 1 s, and the hours wrap at 24, so it reads 01:01:01.
    const auto written = fmt::format_to_n(buffer, sizeof buffer, "REWARD IN {:02}:{:02}:{:02}",
                                          seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    label.assign(buffer, written.out);
}

}  // namespace economy
