#pragma once
// A thing that hurts (a projectile, an agent attacking a base): its damage per hit and its side. Damage
// zones on what it touches apply the damage; on its own collisions it may show an effect.
#include <glm/vec3.hpp>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/Alignment.h"

namespace ActionGameFramework::Health {

class Damager : public engine::Component {
public:
    float damage = 0;
    engine::Event<glm::vec3> hasDamaged;
    float chanceToSpawnCollisionPrefab = 1.0f;  // 0 to 1
    engine::Ref<engine::SceneObject> collisionParticles;
    Core::Health::SerializableIAlignmentProvider alignment;

    const Core::Health::IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }
    // Ignores negative amounts.
    void SetDamage(float damageAmount);
    void HasDamaged(const glm::vec3& point, const Core::Health::IAlignmentProvider* otherAlignment);

protected:
    void CollisionEnterStep(const engine::Collision& collision) override;

private:
    static const engine::reflect::Register<Damager> s_registration;
};

}  // namespace ActionGameFramework::Health
