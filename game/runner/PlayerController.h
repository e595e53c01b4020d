#pragma once
// The runner's craft: flies forward through the tunnel at a speed that grows with distance or with the
// obstacles passed, slides sideways with the steering (kept inside the tunnel's walls), scores by distance
// or by obstacles, collects coins and speed items, and dies on touching an obstacle. It runs only while the
// run is played, from 0.1 s after it starts.
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/GameManager.h"
#include "game/runner/FirstInstance.h"

namespace engine {
class ParticleEffect;
class Rigidbody;
}  // namespace engine

namespace _Vantor {

class PlayerController : public engine::Component {
public:
    static PlayerController* Instance() { return s_Instance.get(); }
    // Raised when the craft hits an obstacle.
    static inline engine::Event<> PlayerDied;
    static constexpr float kRunDelay = 0.1f;
    static constexpr float kDestroyDelay = 0.05f;

    float speed = 0;
    engine::Ref<engine::ParticleEffect> particle;

    // Raises PlayerDied when anyone listens.
    void Die();
    // One frame of flight of `delta` seconds with the sideways steering `touchX`.
    void Fly(float touchX, float delta);

protected:
    void CreationStep() override;
    void EnableStep() override;
    void DisableStep() override;
    void FirstActivation() override;
    void FrameStep() override;
    void TriggerEnterStep(engine::Collider& other) override;
    void CollisionEnterStep(const engine::Collision& collision) override;

private:
    friend class RunnerClassState;
    friend struct PlayerProbe;
    void OnGameStateChanged(GameState current, GameState previous);
    void ColourTrails(const engine::Color& color);
    void Crash();

    static inline FirstInstance<PlayerController> s_Instance;
    static const engine::reflect::Register<PlayerController> s_registration;
    std::int32_t countItemSpeedUpTo = 0;
    float timeLast = 0;
    engine::Ref<engine::Rigidbody> rigiBody;
    float sizeX = 0, sizeY = 0;
    float sizeXRoad = 4, sizeYRoad = 4;
    float prePosZ = 0;
    float originalPosZ = 0;
    bool isRun = false;
};

}  // namespace _Vantor
