#include "game/defence/hud/status/PlayerBaseHealth.h"

#include <fmt/format.h>

#include "game/defence/agents/LevelManager.h"

namespace TowerDefense::UI::HUD {

using TowerDefense::Level::LevelManager;

const engine::reflect::Register<PlayerBaseHealth> PlayerBaseHealth::s_registration =
    engine::reflect::Register<PlayerBaseHealth>("TowerDefense::UI::HUD::PlayerBaseHealth")
        .Field("display", &PlayerBaseHealth::display);

void PlayerBaseHealth::FirstActivation() {
    engine::Component::FirstActivation();
    LevelManager* level = LevelManager::instance();
    if (!level) return;
    // Every base, not only the first: the label shows the sum, and a level with two bases would
    // otherwise keep showing health the second base has already lost.
    for (const auto& base : level->playerHomeBases())
        if (base) base->configuration.damaged.Add(this, &PlayerBaseHealth::OnBaseDamaged);
    UpdateDisplay();
}

void PlayerBaseHealth::DestructionStep() {
    engine::Component::DestructionStep();
    LevelManager* level = LevelManager::instance();
    if (!level) return;
    for (const auto& base : level->playerHomeBases())
        if (base) base->configuration.damaged.Remove(this, &PlayerBaseHealth::OnBaseDamaged);
}

void PlayerBaseHealth::OnBaseDamaged(Core::Health::HealthChangeInfo) {
    UpdateDisplay();
}

void PlayerBaseHealth::UpdateDisplay() {
    const LevelManager* level = LevelManager::instance();
    // The shortest text that reads back as the same float: 75.5, 100.
    if (level && display) display->text = fmt::format("{}", level->GetAllHomeBasesHealth());
}

}  // namespace TowerDefense::UI::HUD
