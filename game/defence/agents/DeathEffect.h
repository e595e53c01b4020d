#pragma once
// Shows a particle effect where its object dies (at its position plus `deathEffectOffset`).
#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/DamageableBehaviour.h"

namespace Core::Health {

class DeathEffect : public engine::Component {
public:
    engine::Ref<DamageableBehaviour> damageableBehaviour;
    engine::Ref<engine::SceneObject> deathParticleSystemPrefab;
    glm::vec3 deathEffectOffset{0.0f};

protected:
    void CreationStep() override;
    void DestructionStep() override;

private:
    void AssignDamageable(Damageable* damageable);
    void OnDied(HealthChangeInfo info);
    static const engine::reflect::Register<DeathEffect> s_registration;

    Damageable* m_Damageable = nullptr;
    engine::Ref<DamageableBehaviour> m_owner;  // whose record m_Damageable is
};

}  // namespace Core::Health
