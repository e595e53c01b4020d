#pragma once
// A small defence world for the tower tests: a level manager (building from the first frame), targets
// that triggers see (a kinematic body with a sphere), range sensors, a launcher that records its shots
// instead of sending attacks off, a placement area that records its cells, and tower templates built the
// way the shipped ones are: a Tower whose levels are templates carrying a TowerLevel, an attack
// affector with its launcher and a targetter with its trigger sphere.
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/object/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TemplateCopy.h"
#include "game/defence/agents/Alignment.h"
#include "game/defence/agents/Damager.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/agents/Targetable.h"
#include "game/defence/placement/IPlacementArea.h"
#include "game/defence/towers/AttackAffector.h"
#include "game/defence/towers/ILauncher.h"
#include "game/defence/towers/Targetter.h"
#include "game/defence/towers/Tower.h"
#include "game/defence/towers/TowerLevel.h"
#include "game/defence/towers/TowerLevelData.h"
#include "tests/support/EngineFixture.h"

namespace towers_test {

using ActionGameFramework::Health::Targetable;
using Core::Utilities::IntVector2;
using TowerDefense::Affectors::AttackAffector;
using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;
using TowerDefense::Targetting::Targetter;
using TowerDefense::Towers::Tower;
using TowerDefense::Towers::TowerLevel;
using TowerDefense::Towers::Data::TowerLevelData;

// Records every launch: when, at whom, and how many attacks.
class RecordingLauncher : public engine::Component, public TowerDefense::Towers::ILauncher {
public:
    struct Shot {
        double time = 0;
        std::vector<Targetable*> targets;
    };
    std::vector<Shot> shots;
    // [opt] Also written here: a record that outlives the launcher.
    std::vector<Shot>* log = nullptr;

    void Launch(Targetable& enemy, engine::SceneObject&, engine::SceneObject&) override { Record({&enemy}); }
    void Launch(Targetable& enemy, engine::SceneObject&, const FiringPoints&) override { Record({&enemy}); }
    void Launch(const std::vector<Targetable*>& enemies, engine::SceneObject&, const FiringPoints&) override {
        Record(enemies);
    }

private:
    void Record(std::vector<Targetable*> targets) {
        shots.push_back({engine::Time::Now().time(), std::move(targets)});
        if (log) log->push_back(shots.back());
    }
};
// Level templates carry it, and copies keep only registered components.
inline const engine::reflect::Register<RecordingLauncher> recordingLauncherRegistration{
    "towers_test::RecordingLauncher"};

// Cells of 2 m from the area's origin; it remembers what was occupied and cleared.
class RecordingArea : public engine::Component, public TowerDefense::Towers::Placement::IPlacementArea {
public:
    std::vector<std::pair<IntVector2, IntVector2>> occupied, cleared;

    engine::Transform& transform() const override { return Component::transform(); }
    IntVector2 WorldToGrid(const glm::vec3& world, const IntVector2&) const override {
        const glm::vec3 local = world - transform().position();
        return {static_cast<int>(local.x / 2), static_cast<int>(local.z / 2)};
    }
    glm::vec3 GridToWorld(const IntVector2& cell, const IntVector2&) const override {
        return transform().position() + glm::vec3(cell.x * 2.0f, 0.0f, cell.y * 2.0f);
    }
    TowerDefense::Towers::Placement::TowerFitStatus Fits(const IntVector2&,
                                                         const IntVector2&) const override {
        return TowerDefense::Towers::Placement::TowerFitStatus::Fits;
    }
    void Occupy(const IntVector2& cell, const IntVector2& size) override {
        occupied.emplace_back(cell, size);
    }
    void Clear(const IntVector2& cell, const IntVector2& size) override { cleared.emplace_back(cell, size); }
};

class TowerTest : public testing_support::EngineTest {
protected:
    TowerTest() {
        LoadScene("Towers", [](engine::Scene&) {});
        manager = &scene().CreateObject("Level").AddComponent<LevelManager>();
        // No passive income of the level: the tests see only what towers and loot bring.
        manager->currencyGainer.UpdateGainRate(0);
        players.SetName("alignments/Players");
        enemies.SetName("alignments/Enemies");
        players.opponents.emplace_back(&enemies);
        enemies.opponents.emplace_back(&players);
        RunFrames(1);
    }

    // A live target at `at`, seen by triggers, on `side` [opt].
    Targetable& MakeTarget(const std::string& name, const glm::vec3& at,
                           Core::Health::SimpleAlignment* side = nullptr, float health = 100) {
        engine::SceneObject& object = scene().CreateObject(name, false);
        object.transform().SetPosition(at);
        object.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        auto& target = object.AddComponent<Targetable>();
        target.configuration.maxHealth = target.configuration.startingHealth = health;
        target.configuration.alignment.tessarObjectReference = side;
        object.SetActive(true);
        return target;
    }

    // A range sensor of `radius` at `at`, on its own object.
    Targetter& MakeTargetter(const glm::vec3& at, float radius = 5, float searchRate = 0) {
        engine::SceneObject& object = scene().CreateObject("Sensor", false);
        object.transform().SetPosition(at);
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(radius);
        auto& targetter = object.AddComponent<Targetter>();
        targetter.searchRate = searchRate;
        object.SetActive(true);
        return targetter;
    }

    // A level template: a TowerLevel on top, a child "Gun" with an attack affector (fireRate shots a
    // second), its recording launcher and a targetter of `radius` with a turret.
    engine::SceneObject& MakeLevelTemplate(TowerLevelData& data, float fireRate = 2, float radius = 5) {
        auto top = std::make_unique<engine::SceneObject>("Level" + std::to_string(levelTemplates.size()));
        top->AddComponent<TowerLevel>().levelData = &data;
        engine::SceneObject& gun = top->AdoptChild(std::make_unique<engine::SceneObject>("Gun"));
        auto& sphere = gun.AddComponent<engine::SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(radius);
        auto& targetter = gun.AddComponent<Targetter>();
        targetter.turret = &gun.AdoptChild(std::make_unique<engine::SceneObject>("Turret"));
        auto& attack = gun.AddComponent<AttackAffector>();
        attack.fireRate = fireRate;
        attack.towerTargetter = &targetter;
        attack.projectile = &Projectile();
        gun.AddComponent<RecordingLauncher>();
        levelTemplates.push_back(std::move(top));
        return *levelTemplates.back();
    }

    // The data of a level.
    TowerLevelData& MakeLevelData(int cost, int sell, int maxHealth) {
        auto data = std::make_unique<TowerLevelData>();
        data->cost = cost;
        data->sell = sell;
        data->maxHealth = data->startingHealth = maxHealth;
        levelData.push_back(std::move(data));
        return *levelData.back();
    }

    // A tower template of the players' side with levels costing `costs` (sell values half the cost,
    // maximum health from `health`).
    engine::SceneObject& MakeTowerTemplate(const std::string& name, const std::vector<int>& costs,
                                           const std::vector<int>& health) {
        std::vector<engine::SceneObject*> levels;
        for (std::size_t i = 0; i < costs.size(); ++i)
            levels.push_back(&MakeLevelTemplate(MakeLevelData(costs[i], costs[i] / 2, health[i])));
        return MakeTowerTemplate(name, levels);
    }
    // A tower template of the players' side with the given level templates.
    engine::SceneObject& MakeTowerTemplate(const std::string& name,
                                           const std::vector<engine::SceneObject*>& levels) {
        auto top = std::make_unique<engine::SceneObject>(name);
        auto& tower = top->AddComponent<Tower>();
        tower.towerName = name;
        tower.configuration.alignment.tessarObjectReference = &players;
        for (engine::SceneObject* level : levels)
            tower.levels.emplace_back(level->GetComponent<TowerLevel>());
        towerTemplates.push_back(std::move(top));
        return *towerTemplates.back();
    }
    // A level template without affectors, for the test to add its own.
    engine::SceneObject& MakeBareLevelTemplate(TowerLevelData& data) {
        auto top = std::make_unique<engine::SceneObject>("Bare" + std::to_string(levelTemplates.size()));
        top->AddComponent<TowerLevel>().levelData = &data;
        levelTemplates.push_back(std::move(top));
        return *levelTemplates.back();
    }

    // A bought tower: a copy of `prefab` placed on the area at `cell`.
    Tower& Buy(engine::SceneObject& prefab, IntVector2 cell = {1, 1}) {
        if (!area) area = &scene().CreateObject("Area").AddComponent<RecordingArea>();
        Tower& tower = *engine::CopyFromTemplate(prefab, scene()).GetComponent<Tower>();
        tower.Initialize(area, cell);
        return tower;
    }

    static AttackAffector& AttackOf(Tower& tower) {
        return *tower.currentTowerLevel()->sceneObject().GetComponentInChildren<AttackAffector>(true);
    }
    static RecordingLauncher& LauncherOf(Tower& tower) {
        return *tower.currentTowerLevel()->sceneObject().GetComponentInChildren<RecordingLauncher>(true);
    }

    void StartWaves() {
        manager->BuildingCompleted();
        ASSERT_EQ(manager->levelState(), LevelState::SpawningEnemies);
    }

    LevelManager* manager = nullptr;
    RecordingArea* area = nullptr;
    Core::Health::SimpleAlignment players, enemies;

private:
    engine::SceneObject& Projectile() {
        if (!projectile) {
            projectile = std::make_unique<engine::SceneObject>("Shell");
            projectile->AddComponent<ActionGameFramework::Health::Damager>().damage = 10;
        }
        return *projectile;
    }

    std::unique_ptr<engine::SceneObject> projectile;
    std::vector<std::unique_ptr<TowerLevelData>> levelData;
    std::vector<std::unique_ptr<engine::SceneObject>> levelTemplates, towerTemplates;
};

}  // namespace towers_test
