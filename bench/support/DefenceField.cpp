/*
 * Loads the defence level into a quiet engine and fills it with a repeatable crowd and optional
 * towers. The constructor takes the agents' prefab from the level's first wave, then records each
 * agent with its fork, start and goal at the same index of parallel vectors, which Restart walks
 * together. A caller runs Restart and then RunFrame repeatedly. The starts, goals, shape and
 * mesh() are what RawCrowd's constructor takes, so the same crowd can be built there.
 */
#include "bench/support/DefenceField.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "bench/support/BenchEngine.h"
#include "engine/loop/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/object/Scene.h"
#include "engine/reflect/TemplateCopy.h"
#include "game/core/Poolable.h"
#include "game/defence/agents/FlyingAgent.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/agents/Node.h"
#include "game/defence/agents/Wave.h"
#include "game/defence/towers/Tower.h"

namespace bench_support {

namespace {

// Agents that towers cannot kill, so that every frame of a run has the same crowd.
constexpr float kUnkillable = 1e6f;
// Ten seconds of game time at kDefenceFrame; the limit keeps a level that never leaves its intro
// from looping forever.
constexpr int kIntroFramesAtMost = 600;
constexpr int kTowerWarmUpFrames = 60;
constexpr const char* kTowerKinds[] = {"DefenceTowerGun", "DefenceTowerMortar", "DefenceTowerMissile",
                                       "DefenceTowerSlow", "DefenceTowerIncome"};

// Tower `index` of `count`: on a ring 1.5 m outside the 30 m ground, the second half on a ring 2.5 m
// further out, spread evenly round each.
glm::vec3 TowerPlace(int index, int count) {
    const int inner = (count + 1) / 2;
    const bool outer = index >= inner;
    const int onRing = outer ? count - inner : inner;
    const int at = outer ? index - inner : index;
    const float half = outer ? 19.0f : 16.5f;
    // The square's perimeter walked from its south-west corner.
    const float along = 8.0f * half * (static_cast<float>(at) + 0.5f) / static_cast<float>(onRing);
    // Side of the square, 0 to 3, with d running from -half to half along it. For tower 5 of 8, at
    // = 1 of 4 on the outer ring: along = 152 * 1.5 / 4 = 57, side = floor(57 / 38) = 1 and d = 57
    // - 38 - 19 = 0, which gives {19, 0, 0}.
    const float side = std::floor(along / (2.0f * half));
    const float d = along - side * 2.0f * half - half;
    switch (static_cast<int>(side)) {
        case 0:
            return {d, 0, -half};
        case 1:
            return {half, 0, d};
        case 2:
            return {-d, 0, half};
        default:
            return {-half, 0, -d};
    }
}

}  // namespace

DefenceField::DefenceField(int agentCount, int towerCount)
    : content(VORTHANIX_CONTENT_DIR), engine(QuietEngine()) {
    // The loader captures this and reads content, so the field must stay at one address. Members
    // are destroyed in reverse order, so the engine goes before the content it loads from.
    engine->scenes().Register("DefenceTest",
                              [this](engine::Scene& scene) { content.LoadScene("DefenceTest", scene); });
    engine->scenes().LoadNow("DefenceTest");
    engine->RunFrame(kDefenceFrame);
    engine::Scene& scene = engine->scenes().active();
    auto* wave = scene.Find("Level/Wave1")->GetComponent<TowerDefense::Level::Wave>();
    engine::SceneObject& prefab = *wave->spawnInstructions.front().agentConfiguration->agentPrefab;
    auto* west = scene.Find("ForkWest")->GetComponent<TowerDefense::Nodes::Node>();
    auto* east = scene.Find("ForkEast")->GetComponent<TowerDefense::Nodes::Node>();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(agentCount))));
    // Small crowds stand 2.5 m apart and large ones are squeezed into 26 m: 2,000 agents give side
    // = 45 and a spacing of about 0.58 m.
    const float spacing = std::min(2.5f, 26.0f / static_cast<float>(side));
    for (int i = 0; i < agentCount; ++i) {
        const glm::vec3 at{(i % side - (side - 1) * 0.5f) * spacing, 0, -13.0f + (i / side) * spacing * 0.7f};
        auto* agent = Core::Utilities::Poolable::TryGetPoolable<TowerDefense::Agents::FlyingAgent>(prefab);
        agent->configuration.SetMaxHealth(kUnkillable);
        agent->transform().SetPosition(at);
        agent->Initialize();
        agents.push_back(agent);
        forks.push_back(at.x < 0 ? west : east);
        starts.push_back(at);
        goals.push_back(forks.back()->transform().position());
    }
    for (int i = 0; i < towerCount; ++i) {
        engine::SceneObject& tower = engine::CopyFromTemplate(
            content.Template(kTowerKinds[static_cast<std::size_t>(i) % std::size(kTowerKinds)]),
            TowerPlace(i, towerCount), glm::quat(1, 0, 0, 0));
        tower.SetName("Tower" + std::to_string(i));
        tower.GetComponent<TowerDefense::Towers::Tower>()->Initialize(nullptr,
                                                                      Core::Utilities::IntVector2::zero);
    }
    // All agents come from one prefab, so the first speaks for the rest; agentCount must be at
    // least 1.
    const engine::NavMeshAgent& nav = *agents.front()->navAgent();
    shape = {nav.radius, nav.height, nav.speed, nav.acceleration};
    engine->RunFrame(kDefenceFrame);
    if (towerCount > 0) StartTheWaves();
}

void DefenceField::StartTheWaves() {
    // Towers fire while waves are in play: the intro runs out, building ends, and the first wave's few
    // enemies join the field's.
    auto* level = TowerDefense::Level::LevelManager::instance();
    for (int i = 0; i < kIntroFramesAtMost && level->levelState() == TowerDefense::Level::LevelState::Intro;
         ++i)
        engine->RunFrame(kDefenceFrame);
    level->BuildingCompleted();
    // A second to find their targets and fire, so that shots are in flight from the start.
    for (int i = 0; i < kTowerWarmUpFrames; ++i)
        engine->RunFrame(kDefenceFrame);
}

// Defaulted here and not in the header, where Engine is only declared: unique_ptr needs the
// complete type to delete it.
DefenceField::~DefenceField() = default;

// Only the agents the constructor made are reset; enemies spawned by a wave are not in these
// vectors and carry on as they are.
void DefenceField::Restart() {
    for (std::size_t i = 0; i < agents.size(); ++i) {
        agents[i]->configuration.SetHealth(kUnkillable);
        agents[i]->navAgent()->Warp(starts[i]);
        agents[i]->SetNode(forks[i]);
        agents[i]->MoveToNode();
    }
    engine->RunFrame(kDefenceFrame);  // the paths are planned
}

void DefenceField::RunFrame() {
    engine->RunFrame(kDefenceFrame);
}

const dtNavMesh& DefenceField::mesh() const {
    return engine->subsystem<engine::NavigationWorld>().builtMesh()->mesh();
}

}  // namespace bench_support
