#pragma once
// Raw Bullet given the same colliders as a scene's physics world: every collider in the world becomes a
// Bullet object of the same shape, placement, layer filter and kind (static, kinematic or dynamic body,
// solid or trigger). It is the floor of the physics work of a frame: the bodies of `movers` (the agents)
// are placed from outside before each step, as the crowd moves them; the rest stand or fall as Bullet
// moves them. Static colliders keep their bounds (they never move), as Bullet allows.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace bench_support {

class RawPhysicsScene {
public:
    RawPhysicsScene(engine::Engine& engine, const std::vector<const engine::SceneObject*>& movers);
    ~RawPhysicsScene();
    RawPhysicsScene(const RawPhysicsScene&) = delete;
    RawPhysicsScene& operator=(const RawPhysicsScene&) = delete;

    // Puts mover `index` at `position` (its rotation kept).
    void Place(std::size_t index, const glm::vec3& position);
    // One frame of `seconds`, in fixed steps of the engine's length.
    void Step(float seconds);

    int objects() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace bench_support
