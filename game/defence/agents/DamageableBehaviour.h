#pragma once
// The component that owns a health record. Its creation step gives the record its starting health; when
// the record dies the component raises `died` and then leaves play (Remove). Remove also takes a living
// object out of play (health 0 without a death), raising `removed`; subclasses extend it to pool or
// destroy their object.
#include <glm/vec3.hpp>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/Damageable.h"

namespace Core::Health {

class DamageableBehaviour : public engine::Component {
public:
    Damageable configuration;
    engine::Event<HitInfo> hit;
    engine::Event<DamageableBehaviour*> removed;
    engine::Event<DamageableBehaviour*> died;

    bool isDead() const { return configuration.currentHealth <= 0; }
    // Where the object is, for weapons and effects.
    virtual glm::vec3 position() const;

    // Damage through the record; `hit` is raised whether the record took it or not.
    virtual void TakeDamage(float damageValue, const glm::vec3& damagePoint,
                            const IAlignmentProvider* alignment);
    // Damage equal to the present health, from no side.
    virtual void Kill();
    virtual void Remove();

protected:
    void CreationStep() override;
    void DestructionStep() override;
    void OnDeath();
    void OnRemoved();

private:
    void OnConfigurationDied(HealthChangeInfo info);
    static const engine::reflect::Register<DamageableBehaviour> s_registration;
};

}  // namespace Core::Health
