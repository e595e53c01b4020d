#pragma once
// A small runner world: the game-state manager, and templates of a road piece (a plane as its first child,
// four walls), a coin and two obstacles, standing apart from the running scene as the content's do.
#include <memory>

#include "engine/object/Scene.h"
#include "engine/render/ShapeRenderer.h"
#include "game/level/GameManager.h"
#include "game/runner/PartOfRoadManager.h"
#include "game/runner/PlaneController.h"
#include "game/runner/RoadManager.h"
#include "game/runner/SetShaderForPartRoad.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class RunnerTest : public EngineTest {
protected:
    RunnerTest() : templates(std::make_unique<engine::Scene>("Templates")) {
        LoadScene("Runner", [](engine::Scene&) {});
        manager = &scene().CreateObject("GameManager").AddComponent<_Vantor::GameManager>();
        engine::SceneObject& coin = templates->CreateObject("Coin");
        coin.SetTag("Gold");
        enemies[0] = &templates->CreateObject("Block");
        enemies[1] = &templates->CreateObject("Bar");
        piece = &templates->CreateObject("Piece");
        engine::SceneObject& plane = piece->CreateChild("Plane");
        auto& planeController = plane.AddComponent<_Vantor::PlaneController>();
        planeController.coin = &coin;
        for (engine::SceneObject* enemy : enemies) {
            enemy->SetTag("Enemy");
            planeController.listEnemys.emplace_back(enemy);
        }
        auto& walls = piece->AddComponent<_Vantor::PartOfRoadManager>();
        walls.left = &piece->CreateChild("Left");
        walls.right = &piece->CreateChild("Right");
        walls.top = &piece->CreateChild("Top");
        walls.bot = &piece->CreateChild("Bot");
        walls.left->AddComponent<engine::ShapeRenderer>();
        piece->AddComponent<_Vantor::SetShaderForPartRoad>();
        RunFrames(1);
    }

    // A road of `pieces` pieces, built at its first frame.
    _Vantor::RoadManager& BuildRoad(int pieces, float tunnelWidth = 4) {
        auto& road = scene().CreateObject("RoadManager").AddComponent<_Vantor::RoadManager>();
        road.partOfRoad = piece;
        road.tunnelWidth = tunnelWidth;
        road.lenghtRoad = pieces;
        RunFrames(1);
        return road;
    }

    // What sits on the plane of `piece`, or nullptr.
    static engine::SceneObject* Stock(const engine::SceneObject& piece) {
        const engine::SceneObject& plane = *piece.children().front();
        return plane.children().empty() ? nullptr : plane.children().front().get();
    }

    std::unique_ptr<engine::Scene> templates;
    _Vantor::GameManager* manager = nullptr;
    engine::SceneObject* enemies[2] = {nullptr, nullptr};
    engine::SceneObject* piece = nullptr;
};

}  // namespace testing_support
