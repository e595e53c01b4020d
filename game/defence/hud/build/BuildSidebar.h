#pragma once
// The sidebar of a defence level: one spawn button per tower of the level's tower library, in library
// order, made from the button template when the level starts. A tap on a button starts placing its tower
// (cancelling a placement under way); dragging out of a button places it by dragging. The sidebar also
// carries the start-wave button, shown only while the player builds: pressed again once the waves run, it
// would start them over.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/LevelState.h"

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class BuildSidebar : public engine::Component {
public:
    // Template of a TowerSpawnButton.
    engine::Ref<engine::SceneObject> towerSpawnButton;
    // [opt] Active only while the level is in its building phase.
    engine::Ref<engine::SceneObject> startWaveButton;

    // Bound to the start-wave button: ends the building phase.
    void StartWaveButtonPressed();
    void AddCurrency(int amount);

protected:
    void FirstActivation() override;
    void DestructionStep() override;

private:
    void OnButtonTapped(Towers::Tower* tower);
    void OnButtonDraggedOff(Towers::Tower* tower);
    void OnLevelStateChanged(Level::LevelState previous, Level::LevelState current);
    void ShowStartWaveButton(Level::LevelState current);

    static const engine::reflect::Register<BuildSidebar> s_registration;
};

}  // namespace TowerDefense::UI::HUD
