#pragma once
// A small defence level for the HUD controller: a level manager with its currency, a camera looking
// straight down with the game UI on it, a 5 x 5 grid of 1 m cells at the origin on the placement layer, and
// tower templates whose levels carry their cost and sell values and a placement ghost.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "game/data/Currency.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/hud/control/GameUI.h"
#include "game/defence/placement/TowerPlacementGrid.h"
#include "game/defence/towers/Tower.h"
#include "game/defence/towers/TowerLevel.h"
#include "game/defence/towers/TowerLevelData.h"
#include "tests/support/EngineFixture.h"

namespace control_test {

using Core::Utilities::IntVector2;
using TowerDefense::Towers::Tower;
using TowerDefense::Towers::Placement::TowerFitStatus;
using TowerDefense::Towers::Placement::TowerPlacementGrid;
using TowerDefense::UI::HUD::GameUI;
using TowerDefense::UI::HUD::PointerInfo;
using TowerDefense::UI::HUD::TowerPlacementGhost;
using State = GameUI::State;

inline constexpr int kPlacementLayer = 10;
inline constexpr int kTowerLayer = 9;

class GameUITest : public testing_support::EngineTest {
protected:
    // `levelFirst` false: the game UI is enabled before the level manager exists, as in a scene that lists
    // the camera first.
    explicit GameUITest(int startingCurrency = 250, bool levelFirst = true) {
        LoadScene("Defence", [](engine::Scene&) {});
        if (levelFirst) MakeLevel(startingCurrency);

        engine::SceneObject& gridObject = scene().CreateObject("Grid", false);
        gridObject.SetLayer(kPlacementLayer);
        gridObject.AddComponent<engine::BoxCollider>();
        grid = &gridObject.AddComponent<TowerPlacementGrid>();
        grid->dimensions = {5, 5};
        gridObject.SetActive(true);

        engine::SceneObject& camera = scene().CreateObject("Camera", false);
        camera.transform().SetPosition({2.5f, 20, 2.5f});
        camera.transform().SetEulerAngles({90, 0, 0});
        camera.AddComponent<engine::Camera>();
        ui = &camera.AddComponent<GameUI>();
        ui->placementAreaMask = engine::LayerBit(kPlacementLayer);
        ui->towerSelectionLayer = engine::LayerBit(kTowerLayer);
        camera.SetActive(true);
        if (!levelFirst) MakeLevel(startingCurrency);
        RunFrames(1);
    }

    void MakeLevel(int startingCurrency) {
        engine::SceneObject& level = scene().CreateObject("Level", false);
        manager = &level.AddComponent<TowerDefense::Level::LevelManager>();
        manager->startingCurrency = startingCurrency;
        manager->currencyGainer.constantCurrencyGainRate = 0;
        level.SetActive(true);
    }

    Core::Economy::Currency& currency() { return *manager->currency(); }

    // A tower template with levels of these costs and sell values, footprint `size`.
    Tower& MakeTowerTemplate(const std::vector<int>& costs, const std::vector<int>& sells,
                             IntVector2 size = IntVector2::one) {
        auto top = std::make_unique<engine::SceneObject>("Tower" + std::to_string(towerTemplates.size()));
        top->SetLayer(kTowerLayer);
        auto& tower = top->AddComponent<Tower>();
        tower.towerName = top->name();
        tower.dimensions = size;
        top->AddComponent<engine::BoxCollider>().SetSize({0.8f, 2, 0.8f});
        for (std::size_t i = 0; i < costs.size(); ++i) {
            auto data = std::make_unique<TowerDefense::Towers::Data::TowerLevelData>();
            data->cost = costs[i];
            data->sell = sells[i];
            data->maxHealth = data->startingHealth = 100;
            auto levelObject = std::make_unique<engine::SceneObject>("Level" + std::to_string(i));
            auto& level = levelObject->AddComponent<TowerDefense::Towers::TowerLevel>();
            level.levelData = data.get();
            level.towerGhostPrefab = &Ghost();
            tower.levels.emplace_back(&level);
            levelData.push_back(std::move(data));
            levelTemplates.push_back(std::move(levelObject));
        }
        towerTemplates.push_back(std::move(top));
        return tower;
    }

    // The pointer of the mouse cursor over a world point.
    PointerInfo PointerAt(const glm::vec3& world) const {
        PointerInfo pointer;
        pointer.kind = PointerInfo::Kind::MouseCursor;
        pointer.currentPosition = glm::vec2(ui->GetComponent<engine::Camera>()->WorldToScreenPoint(world));
        return pointer;
    }
    PointerInfo PointerAtCell(IntVector2 cell, IntVector2 size = IntVector2::one) const {
        return PointerAt(grid->GridToWorld(cell, size));
    }

    // Builds `tower` at `cell` the way the input does: the ghost to the cell, then bought.
    Tower* BuildAt(Tower& tower, IntVector2 cell) {
        ui->SetToBuildMode(&tower);
        ui->TryMoveGhost(PointerAtCell(cell, tower.dimensions), false);
        ui->BuyTower();
        return PlacedTower();
    }

    // The last tower standing in the scene (not a template).
    Tower* PlacedTower() const {
        Tower* found = nullptr;
        for (const auto& object : engine::Engine::Current().scenes().active().roots())
            if (auto* tower = object->GetComponent<Tower>()) found = tower;
        return found;
    }

    // Runs `call`; the message of the InvalidOperationError it throws, or "" when it throws none.
    template <typename Call>
    static std::string ErrorOf(Call call) {
        try {
            call();
        } catch (const engine::InvalidOperationError& error) {
            return error.what();
        }
        return "";
    }

    float timeScale() { return engine().time().timeScale(); }

    TowerDefense::Level::LevelManager* manager = nullptr;
    TowerPlacementGrid* grid = nullptr;
    GameUI* ui = nullptr;

private:
    engine::SceneObject& Ghost() {
        if (!ghost) {
            ghost = std::make_unique<engine::SceneObject>("Ghost");
            ghost->AddComponent<engine::ShapeRenderer>();
            ghost->AddComponent<engine::BoxCollider>().SetSize({0.8f, 2, 0.8f});
            ghost->AddComponent<TowerPlacementGhost>();
        }
        return *ghost;
    }

    std::unique_ptr<engine::SceneObject> ghost;
    std::vector<std::unique_ptr<TowerDefense::Towers::Data::TowerLevelData>> levelData;
    std::vector<std::unique_ptr<engine::SceneObject>> levelTemplates, towerTemplates;
};

}  // namespace control_test
