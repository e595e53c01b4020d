#pragma once
// A running scene with helpers that lay out navigation ground, walls, obstacles and agents.
#include <string>

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/navigation/NavigationSource.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/object/Scene.h"
#include "tests/support/EngineFixture.h"

namespace navigation_test {

class NavigationTest : public testing_support::EngineTest {
protected:
    NavigationTest() {
        LoadScene("Range", [](engine::Scene&) {});
    }

    engine::NavigationWorld& world() { return engine::NavigationWorld::Current(); }

    // A walkable (or blocking) box whose top face is at `top`.
    engine::NavigationSource& Ground(const std::string& name, const glm::vec3& center, const glm::vec3& size,
                                     int area = 0, bool walkable = true) {
        engine::SceneObject& object = scene().CreateObject(name);
        object.transform().SetPosition(center);
        object.transform().SetLocalScale(size);
        auto& source = object.AddComponent<engine::NavigationSource>();
        source.walkable = walkable;
        source.area = area;
        return source;
    }
    // The corridor: a strip 30 m long along x and 3 m wide, its top at y = 0.
    void Corridor() { Ground("Corridor", {0, -0.25f, 0}, {30, 0.5f, 3}); }

    engine::NavMeshAgent& Agent(const std::string& name, const glm::vec3& at) {
        engine::SceneObject& object = scene().CreateObject(name);
        object.transform().SetPosition(at);
        return object.AddComponent<engine::NavMeshAgent>();
    }

    engine::NavMeshObstacle& Obstacle(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
        engine::SceneObject& object = scene().CreateObject(name);
        object.transform().SetPosition(at);
        auto& obstacle = object.AddComponent<engine::NavMeshObstacle>();
        obstacle.size = size;
        return obstacle;
    }
};

}  // namespace navigation_test
