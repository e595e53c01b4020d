/*
 * Turns a score into a number of leading image slots and swaps their picture; slots past that
 * number are left untouched.
 */
#include "game/level/ScorePanel.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::UI {

void ScorePanel::SetStars(int score) {
    // Must come before the cast: a negative score converted to size_t becomes huge and would light
    // every star.
    if (score <= 0) return;
    const std::size_t shown = std::min(static_cast<std::size_t>(score), starImages.size());
    for (std::size_t i = 0; i < shown; ++i)
        if (engine::Image* image = starImages[i].get()) image->picture = achievedStarSprite;
}

namespace {
const auto registration = engine::reflect::Register<ScorePanel>("TowerDefense::UI::ScorePanel")
                              .Field("starImages", &ScorePanel::starImages)
                              .Field("achievedStarSprite", &ScorePanel::achievedStarSprite)
                              .Operation("SetStars", &ScorePanel::SetStars);
}  // namespace

}  // namespace TowerDefense::UI
