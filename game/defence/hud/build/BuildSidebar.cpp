/*
 * Fills a sidebar with tower buttons and turns their events into HUD modes. FirstActivation
 * follows the level state, then copies the template for each tower in the library and subscribes
 * to the copy's tap and drag events; DestructionStep undoes the subscriptions. Taps and drags go
 * on to GameUI, while the start-wave button and added currency go to the level manager. Both
 * managers are looked up at each use, and a call that finds none does nothing.
 */
#include "game/defence/hud/build/BuildSidebar.h"

#include "engine/base/Log.h"
#include "engine/reflect/TemplateCopy.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/hud/build/TowerSpawnButton.h"
#include "game/defence/hud/control/GameUI.h"
#include "game/defence/towers/Tower.h"
#include "game/defence/towers/TowerLibrary.h"

namespace TowerDefense::UI::HUD {

using Level::LevelManager;

const engine::reflect::Register<BuildSidebar> BuildSidebar::s_registration =
    engine::reflect::Register<BuildSidebar>("TowerDefense::UI::HUD::BuildSidebar")
        .Field("towerSpawnButton", &BuildSidebar::towerSpawnButton)
        .Field("startWaveButton", &BuildSidebar::startWaveButton)
        .Operation("StartWaveButtonPressed", &BuildSidebar::StartWaveButtonPressed)
        .Operation("AddCurrency", &BuildSidebar::AddCurrency);

void BuildSidebar::FirstActivation() {
    engine::Component::FirstActivation();
    LevelManager* level = LevelManager::instance();
    if (!level) {
        engine::log::Error("[UI] No level manager for tower list");
        return;
    }
    // Sets the button for the state the level is already in, since the event below reports only
    // later changes. Both come before the library and template checks, so the start-wave button
    // works even when no tower buttons can be made.
    ShowStartWaveButton(level->levelState());
    level->levelStateChanged.Add(this, &BuildSidebar::OnLevelStateChanged);
    const Towers::Data::TowerLibrary* library = level->towerLibrary.get();
    if (!library) {
        engine::log::Error("[UI] {} has no towerLibrary: no towers to build", level->sceneObject().name());
        return;
    }
    if (!towerSpawnButton) {
        engine::log::Error("[UI] {} has no towerSpawnButton template", sceneObject().name());
        return;
    }
    for (const auto& tower : *library) {
        // Empty library slots get no button and do not end the list.
        if (!tower) continue;
        engine::SceneObject& copy = engine::CopyFromTemplate(*towerSpawnButton, sceneObject());
        auto* button = copy.GetComponent<TowerSpawnButton>();
        if (!button) {
            engine::log::Error("[UI] Template {} has no TowerSpawnButton", towerSpawnButton->name());
            // Removes the unusable copy and gives up on the rest, since each further copy would
            // come from the same template.
            engine::Destroy(copy);
            return;
        }
        // Named after the tower, so that scripts and players' reports can tell the buttons apart.
        copy.SetName(tower->towerName);
        button->InitializeButton(*tower);
        button->buttonTapped.Add(this, &BuildSidebar::OnButtonTapped);
        button->draggedOff.Add(this, &BuildSidebar::OnButtonDraggedOff);
    }
}

void BuildSidebar::DestructionStep() {
    engine::Component::DestructionStep();
    // The level manager may be gone first while a scene unloads; there is then no event left to
    // leave.
    if (LevelManager* level = LevelManager::instance())
        level->levelStateChanged.Remove(this, &BuildSidebar::OnLevelStateChanged);
    // No list of the buttons is kept: they are found again among the children.
    for (TowerSpawnButton* button : sceneObject().GetComponentsInChildren<TowerSpawnButton>(true)) {
        button->buttonTapped.Remove(this, &BuildSidebar::OnButtonTapped);
        button->draggedOff.Remove(this, &BuildSidebar::OnButtonDraggedOff);
    }
}

void BuildSidebar::OnButtonTapped(Towers::Tower* tower) {
    GameUI* hud = GameUI::instance();
    if (!hud || !tower) return;
    // A tap replaces the placement under way, so the old ghost is cancelled before the new tower's
    // build mode starts.
    if (hud->isBuilding()) hud->CancelGhostPlacement();
    hud->SetToBuildMode(tower);
}

void BuildSidebar::OnButtonDraggedOff(Towers::Tower* tower) {
    GameUI* hud = GameUI::instance();
    if (!hud || !tower) return;
    // A button raises draggedOff on each movement outside it. The first one starts the drag, and
    // those arriving while the HUD is building are ignored, so the placement is not restarted
    // under the pointer. A placement begun by a tap is kept for the same reason.
    if (!hud->isBuilding()) hud->SetToDragMode(tower);
}

void BuildSidebar::OnLevelStateChanged(Level::LevelState, Level::LevelState current) {
    ShowStartWaveButton(current);
}

void BuildSidebar::ShowStartWaveButton(Level::LevelState current) {
    if (startWaveButton) startWaveButton->SetActive(current == Level::LevelState::Building);
}

void BuildSidebar::StartWaveButtonPressed() {
    LevelManager* level = LevelManager::instance();
    // Only the building phase ends this way: during the intro it would skip it, during the waves start
    // them over.
    if (level && level->levelState() == Level::LevelState::Building) level->BuildingCompleted();
}

void BuildSidebar::AddCurrency(int amount) {
    if (LevelManager* level = LevelManager::instance()) level->currency()->AddCurrency(amount);
}

}  // namespace TowerDefense::UI::HUD
