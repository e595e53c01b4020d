#pragma once
// A walkable strip with nodes (trigger boxes) and walking agents built as the shipped templates build
// them: navigation agent, kinematic body and sphere, FlyingAgent, home-base attacker and damager.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSource.h"
#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/PoolManager.h"
#include "game/core/Poolable.h"
#include "game/defence/agents/Damager.h"
#include "game/defence/agents/FlyingAgent.h"
#include "game/defence/agents/HomeBaseAttacker.h"
#include "game/defence/agents/Node.h"
#include "game/defence/agents/NodeSelector.h"
#include "game/defence/agents/PlayerHomeBase.h"
#include "tests/support/EngineFixture.h"

namespace agents_test {

using TowerDefense::Agents::Agent;
using TowerDefense::Agents::FlyingAgent;
using TowerDefense::Nodes::Node;

class AgentTest : public testing_support::EngineTest {
protected:
    AgentTest() {
        LoadScene("Agents", [](engine::Scene&) {});
        // The strip: 40 m along x, 6 m wide, its top at y = 0.
        engine::SceneObject& ground = scene().CreateObject("Ground");
        ground.transform().SetPosition({0, -0.25f, 0});
        ground.transform().SetLocalScale({40, 0.5f, 6});
        ground.AddComponent<engine::NavigationSource>();
        pools = &scene().CreateObject("Pools").AddComponent<Core::Utilities::PoolManager>();
    }

    // A node at `at` with a trigger box; `Selector` (when not void) links it to `next`.
    template <typename Selector = void>
    Node& MakeNode(const std::string& name, const glm::vec3& at, const std::vector<Node*>& next = {}) {
        engine::SceneObject& object = scene().CreateObject(name, false);
        object.transform().SetPosition(at);
        Node& node = object.AddComponent<Node>();
        if constexpr (!std::is_void_v<Selector>) {
            auto& selector = object.AddComponent<Selector>();
            for (Node* n : next)
                selector.linkedNodes.emplace_back(n);
        }
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({2, 2, 2});
        box.SetCenter({0, 1, 0});
        object.SetActive(true);
        return node;
    }

    // A home base on the last node at `at`.
    TowerDefense::Level::PlayerHomeBase& MakeBase(Node& node, float health = 50) {
        auto& base = node.sceneObject().AddComponent<TowerDefense::Level::PlayerHomeBase>();
        base.configuration.maxHealth = health;
        base.configuration.SetHealth(health);
        return base;
    }

    // The template of a walker (inactive, pooled), as the shipped agent templates are made.
    template <typename AgentType = FlyingAgent>
    engine::SceneObject& Template(float speed = 4, float damage = 10) {
        engine::SceneObject& object = scene().CreateObject("Walker", false);
        object.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 1;
        auto& nav = object.AddComponent<engine::NavMeshAgent>();
        nav.speed = speed;
        nav.acceleration = 40;
        nav.stoppingDistance = 0.3f;
        nav.radius = 0.4f;
        object.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        auto& agent = object.AddComponent<AgentType>();
        agent.configuration.maxHealth = agent.configuration.startingHealth = 30;
        object.AddComponent<TowerDefense::Agents::HomeBaseAttacker>();
        object.AddComponent<ActionGameFramework::Health::Damager>().damage = damage;
        return object;
    }

    // Spawned the way waves spawn: pooled copy, placed at the node, readied, given the node.
    FlyingAgent& Spawn(engine::SceneObject& prefab, Node& start) {
        engine::SceneObject& copy = Core::Utilities::Poolable::TryGetPoolable(prefab);
        copy.transform().SetPosition(start.GetRandomPointInNodeArea());
        auto* agent = copy.GetComponent<FlyingAgent>();
        agent->Initialize();
        agent->SetNode(&start);
        return *agent;
    }

    Core::Utilities::PoolManager* pools = nullptr;
};

}  // namespace agents_test
