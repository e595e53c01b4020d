/*
 * Runs tower placement and tower selection as one state machine. Entering a building state creates
 * a ghost; pointer calls turn a screen position into a ray, the ray into an area and a grid cell,
 * and a purchase copies the real tower into that cell before the machine returns to Normal.
 * Selection works in Normal and reaches the tower panel through selectionChanged. The placement
 * steps share the ghost, the current area and the grid position, so a ghost must be moved onto an
 * area before it can be bought. Currency changes recheck the waiting ghost without any pointer
 * movement.
 */
#include "game/defence/hud/control/GameUI.h"

#include "engine/base/Errors.h"
#include "engine/base/EventJournal.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TemplateCopy.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "game/data/Currency.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/hud/build/BuildInfoUI.h"
#include "game/defence/hud/build/RadiusVisualizerController.h"
#include "game/defence/hud/build/TowerUI.h"
#include "game/defence/placement/IPlacementArea.h"
#include "game/defence/towers/Tower.h"

namespace TowerDefense::UI::HUD {

using Towers::Tower;
using Towers::Placement::IPlacementArea;
using Towers::Placement::TowerFitStatus;

namespace {
// SetState also uses this table as its list of valid states: a new enum value that is not entered
// here is rejected.
const auto& s_stateNames = engine::reflect::RegisterEnum<GameUI::State>(
    "TowerDefense::UI::HUD::GameUI::State", {{"Normal", GameUI::State::Normal},
                                             {"Building", GameUI::State::Building},
                                             {"Paused", GameUI::State::Paused},
                                             {"GameOver", GameUI::State::GameOver},
                                             {"BuildingWithDrag", GameUI::State::BuildingWithDrag}});

bool StopsTime(GameUI::State state) {
    return state == GameUI::State::Paused || state == GameUI::State::GameOver;
}

engine::PhysicsWorld& Physics() {
    return engine::Engine::Current().subsystem<engine::PhysicsWorld>();
}
}  // namespace

// A value without a registered name gives "?" rather than null, so the result can be printed as it
// is.
const char* StateName(GameUI::State state) {
    const std::string* name = s_stateNames.NameOf(static_cast<std::int64_t>(state));
    return name ? name->c_str() : "?";
}

const engine::reflect::Register<GameUI> GameUI::s_registration =
    engine::reflect::Register<GameUI>("TowerDefense::UI::HUD::GameUI")
        .Field("placementAreaMask", &GameUI::placementAreaMask)
        .Field("towerSelectionLayer", &GameUI::towerSelectionLayer)
        .Field("ghostWorldPlacementMask", &GameUI::ghostWorldPlacementMask)
        .Field("sphereCastRadius", &GameUI::sphereCastRadius)
        .Field("radiusVisualizerController", &GameUI::radiusVisualizerController)
        .Field("towerUI", &GameUI::towerUI)
        .Field("buildInfoUI", &GameUI::buildInfoUI)
        .Field("state", &GameUI::m_State)
        .Field("m_GhostPlacementPossible", &GameUI::m_GhostPlacementPossible)
        .Operation("Pause", &GameUI::Pause)
        .Operation("Unpause", &GameUI::Unpause)
        .Operation("GameOver", &GameUI::GameOver)
        .Operation("SetToBuildMode", &GameUI::SetToBuildMode)
        .Operation("SetToDragMode", &GameUI::SetToDragMode)
        .Operation("ChangeToDragMode", &GameUI::ChangeToDragMode)
        .Operation("ReturnToBuildMode", &GameUI::ReturnToBuildMode)
        .Operation("CancelGhostPlacement", &GameUI::CancelGhostPlacement)
        .Operation("MoveGhostToCenter", &GameUI::MoveGhostToCenter)
        .Operation("DeselectTower", &GameUI::DeselectTower)
        .Operation("UpgradeSelectedTower", &GameUI::UpgradeSelectedTower)
        .Operation("SellSelectedTower", &GameUI::SellSelectedTower);

// --- Lifecycle

void GameUI::CreationStep() {
    Singleton<GameUI>::CreationStep();
    m_State = State::Normal;
    m_Camera = GetComponent<engine::Camera>();
}

void GameUI::EnableStep() {
    Singleton<GameUI>::EnableStep();
    ListenToCurrency();
}

// The second attempt does nothing when EnableStep has already subscribed.
void GameUI::FirstActivation() {
    Singleton<GameUI>::FirstActivation();
    // A level manager further down the scene made its currency after we were enabled.
    ListenToCurrency();
}

// The flag keeps the handler from being added twice. When there is no currency yet it stays false,
// so a later call can still subscribe.
void GameUI::ListenToCurrency() {
    Core::Economy::Currency* currency = LevelCurrency();
    if (m_ListeningToCurrency || !currency) return;
    currency->currencyChanged.Add(this, &GameUI::OnCurrencyChanged);
    m_ListeningToCurrency = true;
}

void GameUI::DisableStep() {
    if (Core::Economy::Currency* currency = LevelCurrency(); currency && m_ListeningToCurrency)
        currency->currencyChanged.Remove(this, &GameUI::OnCurrencyChanged);
    // Cleared even when the currency is already gone, so that the next enabling subscribes afresh.
    m_ListeningToCurrency = false;
    Singleton<GameUI>::DisableStep();
}

void GameUI::DestructionStep() {
    // Read before the base step, which may give up the instance. A duplicate that is destroyed
    // must not restart the time that the real controller has stopped.
    const bool wasInstance = instance() == this;
    StopWatchingSelection();
    Singleton<GameUI>::DestructionStep();
    if (wasInstance) engine::Engine::Current().time().SetTimeScale(1);
}

Core::Economy::Currency* GameUI::LevelCurrency() {
    Level::LevelManager* level = Level::LevelManager::instance();
    return level ? level->currency() : nullptr;
}

// --- States

void GameUI::SetState(State newState) {
    const State oldState = m_State;
    if (newState == oldState) return;
    // Going from Paused to GameOver sets the scale to 1 here and back to 0 below, so each state
    // handles only its own effect on time.
    if (StopsTime(oldState)) engine::Engine::Current().time().SetTimeScale(1);
    if (!s_stateNames.NameOf(static_cast<std::int64_t>(newState)))
        throw engine::ArgumentOutOfRangeError("Not a state of the game UI", "newState");
    if (StopsTime(newState)) {
        // A ghost left behind would outlive its building state: dragging or not, the placement ends first.
        if (isBuilding()) CancelGhostPlacement();
        engine::Engine::Current().time().SetTimeScale(0);
    }
    // Stored before the event, so handlers that ask for state() get the new one.
    m_State = newState;
    engine::events::Note("stateChanged", {StateName(oldState), StateName(newState)});
    if (stateChanged.HasHandlers()) stateChanged.Raise(oldState, newState);
}

void GameUI::Pause() {
    SetState(State::Paused);
}

void GameUI::Unpause() {
    SetState(State::Normal);
}

void GameUI::GameOver() {
    SetState(State::GameOver);
}

void GameUI::RequireBuilding(const char* message) const {
    if (!isBuilding()) throw engine::InvalidOperationError(message);
}

void GameUI::RequireState(State wanted, const char* message) const {
    if (m_State != wanted) throw engine::InvalidOperationError(message);
}

// The ghost is made before the state changes, so stateChanged handlers already find it through
// currentGhost(). A null tower throws in SetUpGhost, also before the change.
void GameUI::EnterBuilding(Tower* tower, State building, const char* wrongState) {
    RequireState(State::Normal, wrongState);
    if (m_CurrentTower) CancelGhostPlacement();
    // Without a ghost there is nothing to place: the game stays as it was rather than build blind.
    if (!SetUpGhost(tower)) return;
    SetState(building);
}

void GameUI::SetToBuildMode(Tower* tower) {
    EnterBuilding(tower, State::Building, "Trying to enter Build mode when not in Normal mode");
}

void GameUI::SetToDragMode(Tower* tower) {
    EnterBuilding(tower, State::BuildingWithDrag, "Trying to enter drag mode when not in Normal mode");
}

// Accepts either building state and keeps the ghost, its area and its cell. When already dragging,
// SetState returns without an event.
void GameUI::ChangeToDragMode() {
    RequireBuilding("Trying to return to Build With Dragging Mode when not in Build Mode");
    SetState(State::BuildingWithDrag);
}

void GameUI::ReturnToBuildMode() {
    RequireBuilding("Trying to return to Build Mode when not in Drag Mode");
    SetState(State::Building);
}

// Also the normal end of a successful placement, not just of an abandoned one. The order matters:
// the ghost and area are cleared before SetState tells the handlers, and DeselectTower comes last
// because it throws outside Normal.
void GameUI::CancelGhostPlacement() {
    RequireBuilding("Can't cancel out of ghost placement when not in the building state.");
    if (BuildInfoUI* info = buildInfoUI.get()) info->Hide();
    // The ghost carries the range markers: they come home before it goes.
    if (m_CurrentTower) HideRadiusVisualizer();
    if (m_CurrentTower) engine::Destroy(m_CurrentTower->sceneObject());
    m_CurrentTower.reset();
    ForgetArea();
    SetState(State::Normal);
    DeselectTower();
}

// m_CurrentTower is set only once the copy has proved to have a ghost component, so a failure
// leaves no half-made ghost behind. The tower passed in is the template that CreateTowerAtGhost
// later copies, reached through controller().
bool GameUI::SetUpGhost(Tower* towerToBuild) {
    if (!towerToBuild) throw engine::ArgumentNullError("towerToBuild");
    engine::SceneObject* prefab = towerToBuild->towerGhostPrefab();
    if (!prefab) {
        engine::log::Error("[UI] Tower {} has no placement ghost", towerToBuild->towerName);
        return false;
    }
    engine::SceneObject& copy = engine::CopyFromTemplate(*prefab);
    auto* ghost = copy.GetComponent<TowerPlacementGhost>();
    if (!ghost) {
        engine::log::Error("[UI] The placement ghost of tower {} has no TowerPlacementGhost",
                           towerToBuild->towerName);
        // Nothing else refers to the rejected copy, so it must be destroyed here.
        engine::Destroy(copy);
        return false;
    }
    m_CurrentTower = ghost;
    ghost->Initialize(*towerToBuild);
    ghost->Hide();
    if (BuildInfoUI* info = buildInfoUI.get()) info->Show(towerToBuild);
    return true;
}

// --- Pointers

UIPointer GameUI::WrapPointer(const PointerInfo& pointer) const {
    if (pointer.kind != PointerInfo::Kind::Touch && pointer.kind != PointerInfo::Kind::MouseButton &&
        pointer.kind != PointerInfo::Kind::MouseCursor)
        throw engine::ArgumentError("Passed pointerInfo is not a TouchInfo or MouseCursorInfo",
                                    "pointerInfo");
    UIPointer wrapped;
    wrapped.pointer = pointer;
    const engine::PointerEvents* ui = engine::PointerEvents::Find(engine::Engine::Current());
    wrapped.overUI = ui && ui->HitTest(pointer.currentPosition) != nullptr;
    if (const engine::Camera* camera = m_Camera.get())
        wrapped.ray = camera->ScreenPointToRay({pointer.currentPosition, 0});
    return wrapped;
}

void GameUI::PlacementRaycast(UIPointer& pointer) const {
    // Cleared first so that a hit from an earlier cast cannot survive when the pointer is now over
    // UI.
    pointer.raycast.reset();
    if (pointer.overUI) return;
    pointer.raycast =
        Physics().Raycast(pointer.ray.origin, pointer.ray.direction, engine::kUnlimited, placementAreaMask);
}

bool GameUI::PointsAtPlacementArea(const PointerInfo& pointer) const {
    UIPointer wrapped = WrapPointer(pointer);
    PlacementRaycast(wrapped);
    return wrapped.raycast && wrapped.raycast->collider;
}

// m_CurrentArea is a plain pointer and would dangle once the area is destroyed; the Ref beside it
// reads empty then and turns the answer into null. Read the area through this method, not the
// field. An area that is not a Component also gives null.
IPlacementArea* GameUI::currentArea() const {
    return m_CurrentAreaObject ? m_CurrentArea : nullptr;
}

void GameUI::ForgetArea() {
    m_CurrentAreaObject.reset();
    m_CurrentArea = nullptr;
}

// --- The ghost

void GameUI::TryMoveGhost(const PointerInfo& pointer, bool hideWhenInvalid) {
    if (!m_CurrentTower)
        throw engine::InvalidOperationError("Trying to move the tower ghost when we don't have one");
    UIPointer wrapped = WrapPointer(pointer);
    if (hideWhenInvalid && wrapped.overUI) {
        m_CurrentTower->Hide();
        return;
    }
    MoveGhost(wrapped, hideWhenInvalid);
}

void GameUI::MoveGhost(UIPointer& pointer, bool hideWhenInvalid) {
    if (!m_CurrentTower || !isBuilding())
        throw engine::InvalidOperationError(
            "Trying to position a tower ghost while the UI is not currently in the building state.");
    PlacementRaycast(pointer);
    if (pointer.raycast && pointer.raycast->collider)
        MoveGhostWithRaycastHit(*pointer.raycast);
    else
        MoveGhostOntoWorld(pointer.ray, hideWhenInvalid);
}

void GameUI::MoveGhostToCenter() {
    RequireState(State::Building, "Trying to move ghost when not in Build Mode");
    if (!m_Camera) return;
    const glm::vec2 screen = engine::Engine::Current().input().screenSize();
    const engine::Ray ray = m_Camera->ScreenPointToRay({screen * 0.5f, 0});
    // A sphere instead of a ray, so that an area within sphereCastRadius of the line through the
    // screen centre still counts. On a 1920 by 1080 screen that line starts from (960, 540).
    const auto hit = Physics().SphereCast(ray.origin, sphereCastRadius, ray.direction, engine::kUnlimited,
                                          placementAreaMask);
    if (hit && hit->collider)
        MoveGhostWithRaycastHit(*hit);
    else
        MoveGhostOntoWorld(ray, false);
}

void GameUI::MoveGhostWithRaycastHit(const engine::RaycastHit& hit) {
    // Expects a hit with a collider and an existing ghost; the callers see to both.
    auto* area = hit.collider->sceneObject().GetComponent<IPlacementArea>();
    if (!area) {
        ForgetArea();
        engine::log::Error(
            "There is not an IPlacementArea attached to the collider found on the m_PlacementAreaMask");
        return;
    }
    // Set before IsValidPurchase is called below, which answers false without a current area.
    m_CurrentArea = area;
    m_CurrentAreaObject = dynamic_cast<engine::Component*>(area);
    Tower* tower = m_CurrentTower->controller();
    const Core::Utilities::IntVector2 size = tower ? tower->dimensions : Core::Utilities::IntVector2::one;
    // Converting to a cell and back makes the ghost snap to the grid instead of following the
    // exact hit point. A ghost without a tower is treated as one cell in size.
    m_GridPosition = area->WorldToGrid(hit.point, size);
    const bool fits = area->Fits(m_GridPosition, size) == TowerFitStatus::Fits;
    m_CurrentTower->Show();
    // Kept for OnCurrencyChanged, which compares against it to notice when the spot becomes
    // affordable.
    m_GhostPlacementPossible = fits && IsValidPurchase();
    m_CurrentTower->Move(area->GridToWorld(m_GridPosition, size), area->transform().rotation(),
                         m_GhostPlacementPossible);
}

// Off the areas nothing can be built, so the area is forgotten first and IsGhostAtValidPosition is
// false from here on, whether the ghost is hidden or rests on the ground. When the ground is
// missed too, the ghost stays where it was.
void GameUI::MoveGhostOntoWorld(const engine::Ray& ray, bool hideWhenInvalid) {
    ForgetArea();
    if (hideWhenInvalid) {
        m_CurrentTower->Hide();
        return;
    }
    const auto hit = Physics().SphereCast(ray.origin, sphereCastRadius, ray.direction, engine::kUnlimited,
                                          ghostWorldPlacementMask);
    if (!hit || !hit->collider) return;
    m_CurrentTower->Show();
    m_CurrentTower->Move(hit->point, hit->collider->transform().rotation(), false);
}

// Asks the area again rather than trusting the last move, since the cell may have been taken
// meanwhile. Money plays no part here; IsValidPurchase covers the price and, in turn, does not
// look at the fit.
bool GameUI::IsGhostAtValidPosition() const {
    RequireBuilding("Trying to check ghost position when not in a build mode");
    IPlacementArea* area = currentArea();
    if (!m_CurrentTower || !area || !m_CurrentTower->controller()) return false;
    return area->Fits(m_GridPosition, m_CurrentTower->controller()->dimensions) == TowerFitStatus::Fits;
}

bool GameUI::IsValidPurchase() const {
    RequireBuilding("Trying to check ghost position when not in a build mode");
    if (!m_CurrentTower || !currentArea() || !m_CurrentTower->controller()) return false;
    const Core::Economy::Currency* currency = LevelCurrency();
    return currency && currency->CanAfford(m_CurrentTower->controller()->purchaseCost());
}

bool GameUI::IsPointerOverGhost(const PointerInfo& pointer) const {
    RequireState(State::Building, "Trying to tap on ghost tower when not in Build Mode");
    engine::Collider* collider = m_CurrentTower ? m_CurrentTower->ghostCollider() : nullptr;
    if (!collider || !collider->inWorld()) return false;
    const UIPointer wrapped = WrapPointer(pointer);
    // Casts against this one collider, so objects standing in front of the ghost do not block it.
    // A pointer over UI is not excluded.
    return Physics().Raycast(*collider, wrapped.ray.origin, wrapped.ray.direction).has_value();
}

glm::vec3 GameUI::GetGhostPosition() const {
    RequireBuilding("Trying to get ghost position when not in a Build Mode");
    if (!m_CurrentTower)
        throw engine::InvalidOperationError("Trying to get ghost position for an object that does not exist");
    return m_CurrentTower->transform().position();
}

// --- Buying and placing

void GameUI::TryPlaceTower(const PointerInfo& pointer) {
    UIPointer wrapped = WrapPointer(pointer);
    // A press on UI is dropped here. Passed on, it would find no area and BuyTower would cancel
    // the placement.
    if (!wrapped.overUI) BuyTower(wrapped);
}

// Checks the ghost's present spot, pays, moves the ghost to the pointer and checks again, because
// the pointer may be on another cell or area than the ghost was. A pointer that hits no area ends
// the placement before any money is taken.
void GameUI::BuyTower(UIPointer& pointer) {
    RequireBuilding("Trying to buy towers when not in a Build Mode");
    if (!m_CurrentTower || !IsGhostAtValidPosition()) return;
    PlacementRaycast(pointer);
    if (!pointer.raycast || !pointer.raycast->collider) {
        CancelGhostPlacement();
        return;
    }
    Tower* tower = m_CurrentTower->controller();
    Core::Economy::Currency* currency = LevelCurrency();
    const int cost = tower->purchaseCost();
    if (!currency || !currency->TryPurchase(cost)) return;
    MoveGhost(pointer, true);
    IPlacementArea* area = currentArea();
    // Tests the fit itself and not m_GhostPlacementPossible: the move just made compared the price
    // with what is left after paying. With 100 in hand and a cost of 100 that flag is now false,
    // although the tower is already paid for.
    if (area && area->Fits(m_GridPosition, tower->dimensions) == TowerFitStatus::Fits) {
        CreateTowerAtGhost(*area);
        return;
    }
    // Paid for a spot that turned out to be taken (or no area at all): the money goes back, nothing is
    // built, and the player tries again.
    currency->AddCurrency(cost);
}

// Buys at the ghost's present cell without a pointer. The fit is checked before paying because
// PlaceTower throws on a bad spot and returns no money.
void GameUI::BuyTower() {
    RequireBuilding("Trying to buy towers when not in Build Mode");
    if (!m_CurrentTower || !IsGhostAtValidPosition()) return;
    Core::Economy::Currency* currency = LevelCurrency();
    if (currency && currency->TryPurchase(m_CurrentTower->controller()->purchaseCost())) PlaceTower();
}

// Takes no payment; the caller must have paid already.
void GameUI::PlaceTower() {
    RequireBuilding("Trying to place tower when not in a Build Mode");
    if (!IsGhostAtValidPosition())
        throw engine::InvalidOperationError("Trying to place tower on an invalid area");
    if (IPlacementArea* area = currentArea()) CreateTowerAtGhost(*area);
}

void GameUI::CreateTowerAtGhost(IPlacementArea& area) {
    Tower* towerTemplate = m_CurrentTower->controller();
    engine::SceneObject& copy = engine::CopyFromTemplate(towerTemplate->sceneObject());
    if (auto* tower = copy.GetComponent<Tower>()) tower->Initialize(&area, m_GridPosition);
    // Last, because it destroys the ghost through which the template was reached. It also brings
    // the state back to Normal.
    CancelGhostPlacement();
}

// Reprices a ghost that is standing still. ghostBecameValid is raised on the change from false to
// true alone: for a fitting tower costing 100, balances of 80, 120 and 150 in turn raise it once,
// at 120.
void GameUI::OnCurrencyChanged() {
    if (!isBuilding() || !m_CurrentTower) return;
    IPlacementArea* area = currentArea();
    Tower* tower = m_CurrentTower->controller();
    if (!area || !tower) return;
    const bool valid =
        area->Fits(m_GridPosition, tower->dimensions) == TowerFitStatus::Fits && IsValidPurchase();
    m_CurrentTower->Move(area->GridToWorld(m_GridPosition, tower->dimensions), area->transform().rotation(),
                         valid);
    if (!valid || m_GhostPlacementPossible) {
        m_GhostPlacementPossible = valid;
        return;
    }
    // Set before the event, so that a handler asking ghostPlacementPossible() gets true.
    m_GhostPlacementPossible = true;
    engine::events::Note("ghostBecameValid");
    if (ghostBecameValid.HasHandlers()) ghostBecameValid.Raise();
}

// --- Selection

void GameUI::TrySelectTower(const PointerInfo& pointer) {
    RequireState(State::Normal, "Trying to select towers outside of Normal state");
    const UIPointer wrapped = WrapPointer(pointer);
    if (wrapped.overUI) return;
    const auto hit =
        Physics().Raycast(wrapped.ray.origin, wrapped.ray.direction, engine::kUnlimited, towerSelectionLayer);
    if (!hit || !hit->collider) return;
    // The collider may sit on a child object of the tower, so the search goes up through the
    // parents.
    if (auto* tower = hit->collider->sceneObject().GetComponentInParent<Tower>()) SelectTower(tower);
}

void GameUI::SelectTower(Tower* tower) {
    RequireState(State::Normal, "Trying to select whilst not in a normal state");
    // Must come before the new tower's markers are set up: its selectionChanged makes the tower
    // panel hide all markers. Selecting another tower therefore raises nullptr first and then the
    // tower.
    DeselectTower();
    m_CurrentSelectedTower = tower;
    if (tower) {
        tower->removed.Add(this, &GameUI::OnTowerDied);
        SetupRadiusVisualizer(*tower);
    }
    engine::events::Note("selectionChanged", {tower ? tower->towerName : std::string_view("none")});
    if (selectionChanged.HasHandlers()) selectionChanged.Raise(tower);
}

// Raises selectionChanged even when nothing was selected, so handlers must accept repeated
// nullptr.
void GameUI::DeselectTower() {
    RequireState(State::Normal, "Trying to deselect tower whilst not in Normal state");
    // A tower no longer selected shows its range no more.
    if (m_CurrentSelectedTower) HideRadiusVisualizer();
    // Needs m_CurrentSelectedTower to find the event, so it comes before the reset.
    StopWatchingSelection();
    m_CurrentSelectedTower.reset();
    engine::events::Note("selectionChanged", {"none"});
    if (selectionChanged.HasHandlers()) selectionChanged.Raise(nullptr);
}

// Does nothing when the tower is already gone. DestructionStep calls it too, so that a tower
// outliving the controller does not call back into it.
void GameUI::StopWatchingSelection() {
    if (Tower* selected = m_CurrentSelectedTower.get()) selected->removed.Remove(this, &GameUI::OnTowerDied);
}

// At the last level nothing happens and the selection stays. Otherwise the selection ends even
// when the money is short and no upgrade was made.
void GameUI::UpgradeSelectedTower() {
    RequireState(State::Normal, "Trying to upgrade whilst not in Normal state");
    Tower* tower = m_CurrentSelectedTower.get();
    if (!tower) throw engine::InvalidOperationError("Selected Tower is null");
    if (tower->isAtMaxLevel()) return;
    Core::Economy::Currency* currency = LevelCurrency();
    // The cost is read and paid before UpgradeTower, after which it would be that of the level
    // beyond.
    if (currency && currency->TryPurchase(tower->GetCostForNextLevel())) tower->UpgradeTower();
    if (TowerUI* panel = towerUI.get()) panel->Hide();
    DeselectTower();
}

// A tower worth less than 1, or a level without a currency, sells nothing, yet the selection still
// ends.
void GameUI::SellSelectedTower() {
    RequireState(State::Normal, "Trying to sell tower whilst not in Normal state");
    Tower* tower = m_CurrentSelectedTower.get();
    if (!tower) throw engine::InvalidOperationError("Selected Tower is null");
    const int sellValue = tower->GetSellLevel();
    Core::Economy::Currency* currency = LevelCurrency();
    if (sellValue >= 1 && currency) {
        currency->AddCurrency(sellValue);
        // The sale removes the tower: the selection ends once, here, not again through its removal.
        StopWatchingSelection();
        tower->Sell();
    }
    DeselectTower();
}

void GameUI::SetupRadiusVisualizer(Tower& tower, engine::SceneObject* ghost) {
    if (RadiusVisualizerController* markers = radiusVisualizerController.get())
        markers->SetupRadiusVisualizers(tower, ghost);
}

void GameUI::HideRadiusVisualizer() {
    if (RadiusVisualizerController* markers = radiusVisualizerController.get())
        markers->HideRadiusVisualizers();
}

// DeselectTower throws outside Normal, and a selected tower can go while another is being placed.
// In that case the selection is cleared by hand and no selectionChanged is raised; the panel and
// markers have already been dealt with above.
void GameUI::OnTowerDied(Core::Health::DamageableBehaviour*) {
    // The panel closes and the markers come back from the tower that went (a panel switched off instead
    // would no longer follow the next tower selected).
    if (TowerUI* panel = towerUI.get()) panel->Hide();
    HideRadiusVisualizer();
    if (m_State == State::Normal) {
        DeselectTower();
        return;
    }
    StopWatchingSelection();
    m_CurrentSelectedTower.reset();
}

}  // namespace TowerDefense::UI::HUD
