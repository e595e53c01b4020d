#pragma once
// Hurts every targetable around its projectile's impact: on any collision, each targetable with a collider
// in the sphere of `attackRange` (on the layers of `mask`) takes `damageAmount` once per such collider,
// unless the splash's side may not harm it. The sphere query writes into one buffer shared by every
// splash, so a splash sees at most 64 colliders.
#include <array>

#include "engine/object/Component.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/Alignment.h"

namespace engine {
class Collider;
}

namespace TowerDefense::Towers::Projectiles {

class SplashDamager : public engine::Component {
public:
    static constexpr std::size_t kMaxTargets = 64;

    float attackRange = 0.6f;
    float damageAmount = 0;
    engine::LayerMask mask = engine::kAllLayers;
    Core::Health::SerializableIAlignmentProvider alignment;

    float damage() const { return damageAmount; }
    const Core::Health::IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }

protected:
    void CollisionEnterStep(const engine::Collision& collision) override;

private:
    static const engine::reflect::Register<SplashDamager> s_registration;
    static std::array<engine::Collider*, kMaxTargets> s_Enemies;
};

}  // namespace TowerDefense::Towers::Projectiles
