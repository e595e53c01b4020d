#pragma once
// Damage zones on a hurtable object turn contacts with damagers into damage, scaled by the zone:
// DamageCollider on physical collisions (hit point: the average contact point), DamageTrigger on trigger
// entries (hit point: the entering collider's point nearest the damager).
#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/DamageableBehaviour.h"

namespace ActionGameFramework::Health {

class Damager;

class DamageZone : public engine::Component {
public:
    // Looked up on the same object when left empty.
    engine::Ref<Core::Health::DamageableBehaviour> damageableBehaviour;
    float damageScale = 1.0f;

    float ScaleDamage(float damage) const { return damage * damageScale; }
    void LazyLoad();

protected:
    void Hurt(Damager& damager, const glm::vec3& point);

private:
    static const engine::reflect::Register<DamageZone> s_registration;
};

class DamageCollider : public DamageZone {
protected:
    void CollisionEnterStep(const engine::Collision& collision) override;

private:
    static const engine::reflect::Register<DamageCollider> s_registration;
};

class DamageTrigger : public DamageZone {
protected:
    void TriggerEnterStep(engine::Collider& other) override;

private:
    static const engine::reflect::Register<DamageTrigger> s_registration;
};

}  // namespace ActionGameFramework::Health
