/*
 * Compares a stored currency, star count or volume with the value a script expects. CheckProfile
 * fetches the running profile manager, picks the value by the command's kind and first argument,
 * and returns a message only on a mismatch. It dereferences the parsed numbers directly, so the
 * value word must have been validated beforehand.
 */
#include "frontend/scenario/ProfileChecks.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "frontend/scenario/TextValues.h"
#include "game/data/GameManager.h"

namespace frontend::scenario {
namespace {

std::int64_t Currency(const TowerDefense::Game::GameManager& profile, const std::string& which) {
    if (which == "coins") return profile.coinsCurrency();
    if (which == "gems") return profile.gemsCurrency();
    // Any word other than coins or gems ends up here, so the word has to be checked earlier.
    return profile.spinCurrency();
}

float Volume(const TowerDefense::Game::GameManager& profile, const std::string& which) {
    float master = 0, sfx = 0, music = 0;
    profile.GetVolumes(master, sfx, music);
    return which == "master" ? master : which == "sfx" ? sfx : music;
}

}  // namespace

std::optional<std::string> CheckProfile(const Command& c) {
    const char* what = c.kind == CommandKind::ExpectProfile ? "profile"
                       : c.kind == CommandKind::ExpectStars ? "stars"
                                                            : "volume";
    const auto* profile = TowerDefense::Game::GameManager::instance();
    // Without a manager the expectation fails with a message, as there is no profile to read.
    if (!profile)
        return fmt::format(
            "expect {} {}: expected {}, found no profile manager (it lives in the first scene)", what,
            c.args[0], c.args[1]);
    if (c.kind == CommandKind::ExpectVolume) {
        const double expected = *ParseNumber(c.args[1]);
        const float found = Volume(*profile, c.args[0]);
        // The tolerance is 1e-6 up to a magnitude of 1 and grows with the expected value above it.
        // A script's 0.7 differs from the float 0.7 by about 1e-8 and so passes.
        if (std::fabs(expected - found) <= 1e-6 * std::max(1.0, std::fabs(expected))) return std::nullopt;
        return fmt::format("expect volume {}: expected {}, found {}", c.args[0], c.args[1], found);
    }
    const std::int64_t expected = *ParseInteger(c.args[1]);
    const std::int64_t found = c.kind == CommandKind::ExpectProfile
                                   ? Currency(*profile, c.args[0])
                                   : profile->dataStore().GetNumberOfStarForLevel(c.args[0]);
    if (found == expected) return std::nullopt;
    return fmt::format("expect {} {}: expected {}, found {}", what, c.args[0], c.args[1], found);
}

}  // namespace frontend::scenario
