#pragma once
// The controller of the defence HUD: a state machine (normal, building, building by drag, paused, game
// over) that owns the ghost of the tower being placed, moves it over the placement areas under the pointer,
// buys and places towers with the level's currency, selects placed towers, and upgrades and sells the
// selected one. While it is paused or the game is over, game time stands (time scale 0); leaving those
// states, or the controller going away, lets it run again. The sidebar, the tower panel, the end screen and
// the pause menu call it; the defence input turns the player's gestures into its pointer operations.
//
// Calls in the wrong state are programming errors: they throw InvalidOperationError and change nothing.
#include <cstdint>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/IntVector2.h"
#include "game/core/Singleton.h"
#include "game/defence/hud/control/TowerPlacementGhost.h"
#include "game/defence/hud/control/UIPointer.h"

namespace engine {
class Camera;
}
namespace Core::Economy {
class Currency;
}
namespace Core::Health {
class DamageableBehaviour;
}
namespace TowerDefense::Towers {
class Tower;
}
namespace TowerDefense::Towers::Placement {
class IPlacementArea;
}

namespace TowerDefense::UI {
class RadiusVisualizerController;
}

namespace TowerDefense::UI::HUD {

class BuildInfoUI;
class TowerUI;

class GameUI : public Core::Utilities::Singleton<GameUI> {
public:
    enum class State : std::int32_t {
        Normal = 0,
        Building = 1,
        Paused = 2,
        GameOver = 3,
        BuildingWithDrag = 4
    };

    // Layers of the placement areas, of placed towers, and of the ground the ghost may rest on elsewhere.
    engine::LayerMask placementAreaMask = 0;
    engine::LayerMask towerSelectionLayer = 0;
    engine::LayerMask ghostWorldPlacementMask = 0;
    float sphereCastRadius = 1;
    // [opt] the range markers of the selected tower and of the ghost
    engine::Ref<RadiusVisualizerController> radiusVisualizerController;
    // [opt] the selected tower's panel and the panel of the tower being placed
    engine::Ref<TowerUI> towerUI;
    engine::Ref<BuildInfoUI> buildInfoUI;

    // (old state, new state), on every change.
    engine::Event<State, State> stateChanged;
    // A currency change made the ghost's spot one that can be bought.
    engine::Event<> ghostBecameValid;
    // The selected tower, or nullptr when the selection ends.
    engine::Event<Towers::Tower*> selectionChanged;

    State state() const { return m_State; }
    bool isBuilding() const { return m_State == State::Building || m_State == State::BuildingWithDrag; }
    bool isTowerSelected() const { return m_CurrentSelectedTower.get() != nullptr; }
    Towers::Tower* currentSelectedTower() const { return m_CurrentSelectedTower.get(); }
    TowerPlacementGhost* currentGhost() const { return m_CurrentTower.get(); }
    bool ghostPlacementPossible() const { return m_GhostPlacementPossible; }

    // Throws ArgumentOutOfRangeError ("newState") for a value that is no state.
    void SetState(State newState);
    void Pause();
    void Unpause();
    void GameOver();

    // From Normal only: a ghost of `tower` (a template) is made, hidden until the pointer shows it a spot.
    void SetToBuildMode(Towers::Tower* tower);
    void SetToDragMode(Towers::Tower* tower);
    void ChangeToDragMode();
    void ReturnToBuildMode();
    void CancelGhostPlacement();

    void TryMoveGhost(const PointerInfo& pointer, bool hideWhenInvalid = true);
    void MoveGhost(UIPointer& pointer, bool hideWhenInvalid = true);
    void MoveGhostToCenter();
    void TryPlaceTower(const PointerInfo& pointer);
    void BuyTower(UIPointer& pointer);
    void BuyTower();
    void PlaceTower();
    bool IsGhostAtValidPosition() const;
    bool IsValidPurchase() const;
    bool IsPointerOverGhost(const PointerInfo& pointer) const;
    glm::vec3 GetGhostPosition() const;

    void TrySelectTower(const PointerInfo& pointer);
    void SelectTower(Towers::Tower* tower);
    void DeselectTower();
    void UpgradeSelectedTower();
    void SellSelectedTower();
    // Shows the ranges of `tower` on `ghost` [opt] (on the tower itself without one); hides them all.
    void SetupRadiusVisualizer(Towers::Tower& tower, engine::SceneObject* ghost = nullptr);
    void HideRadiusVisualizer();

    // The pointer as the HUD sees it: the camera ray through it and whether it is over a UI element.
    UIPointer WrapPointer(const PointerInfo& pointer) const;
    // Whether the placement ray of `pointer` hits a placement area now (not over UI).
    bool PointsAtPlacementArea(const PointerInfo& pointer) const;

protected:
    void CreationStep() override;
    void EnableStep() override;
    void FirstActivation() override;
    void DisableStep() override;
    void DestructionStep() override;

    virtual void MoveGhostWithRaycastHit(const engine::RaycastHit& hit);
    virtual void MoveGhostOntoWorld(const engine::Ray& ray, bool hideWhenInvalid);

private:
    static const engine::reflect::Register<GameUI> s_registration;

    // False (logged) when the tower has no usable ghost.
    bool SetUpGhost(Towers::Tower* towerToBuild);
    void EnterBuilding(Towers::Tower* tower, State building, const char* wrongState);
    void PlacementRaycast(UIPointer& pointer) const;
    void CreateTowerAtGhost(Towers::Placement::IPlacementArea& area);
    void RequireBuilding(const char* message) const;
    void RequireState(State wanted, const char* message) const;
    Towers::Placement::IPlacementArea* currentArea() const;
    void ForgetArea();
    static Core::Economy::Currency* LevelCurrency();
    void ListenToCurrency();
    void OnCurrencyChanged();
    void OnTowerDied(Core::Health::DamageableBehaviour* tower);
    void StopWatchingSelection();

    State m_State = State::Normal;
    // The area under the ghost: its component (which reads empty once destroyed) and its interface.
    engine::Ref<engine::Component> m_CurrentAreaObject;
    Towers::Placement::IPlacementArea* m_CurrentArea = nullptr;
    Core::Utilities::IntVector2 m_GridPosition;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<TowerPlacementGhost> m_CurrentTower;
    bool m_GhostPlacementPossible = false;
    engine::Ref<Towers::Tower> m_CurrentSelectedTower;
    bool m_ListeningToCurrency = false;
};

const char* StateName(GameUI::State state);

}  // namespace TowerDefense::UI::HUD
