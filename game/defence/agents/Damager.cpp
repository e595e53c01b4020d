/*
 * Holds the damage per hit, reports hits through `hasDamaged` and may play a pooled effect when it
 * collides. The collision step changes no health.
 */
#include "game/defence/agents/Damager.h"

#include "engine/base/Random.h"
#include "game/defence/agents/PooledEffect.h"

namespace ActionGameFramework::Health {

const engine::reflect::Register<Damager> Damager::s_registration =
    engine::reflect::Register<Damager>("ActionGameFramework::Health::Damager")
        .Field("damage", &Damager::damage)
        .Field("chanceToSpawnCollisionPrefab", &Damager::chanceToSpawnCollisionPrefab)
        .Field("collisionParticles", &Damager::collisionParticles)
        .Field("alignment", &Damager::alignment)
        .Operation("SetDamage", &Damager::SetDamage);

void Damager::SetDamage(float damageAmount) {
    // Zero is accepted; NaN fails the comparison and leaves the old damage in place.
    if (damageAmount >= 0) damage = damageAmount;
}

void Damager::HasDamaged(const glm::vec3& point, const Core::Health::IAlignmentProvider*) {
    if (hasDamaged.HasHandlers()) hasDamaged.Raise(point);
}

void Damager::CollisionEnterStep(const engine::Collision&) {
    if (!collisionParticles) return;
    // With a chance of 0.25, a roll of 0.6 stops here and a roll of 0.1 plays the effect.
    if (engine::Random::Global().Range(0.0f, 1.0f) > chanceToSpawnCollisionPrefab) return;
    Core::Health::PlayPooledEffect(*collisionParticles, transform().position());
}

}  // namespace ActionGameFramework::Health
