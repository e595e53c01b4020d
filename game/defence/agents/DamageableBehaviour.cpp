/*
 * Damage enters through TakeDamage, which lets the record change its health and then raises `hit`
 * with what the record wrote back. A death runs the other way: the record's `died` reaches
 * OnConfigurationDied, which raises the component's own `died` and then calls the virtual Remove.
 * That link is made in the creation step and undone in the destruction step.
 */
#include "game/defence/agents/DamageableBehaviour.h"

namespace Core::Health {

const engine::reflect::Register<DamageableBehaviour> DamageableBehaviour::s_registration =
    engine::reflect::Register<DamageableBehaviour>("Core::Health::DamageableBehaviour")
        .Field("configuration", &DamageableBehaviour::configuration)
        .Operation("Kill", &DamageableBehaviour::Kill)
        .Operation("Remove", &DamageableBehaviour::Remove);

glm::vec3 DamageableBehaviour::position() const {
    return transform().position();
}

void DamageableBehaviour::CreationStep() {
    engine::Component::CreationStep();
    configuration.Init();
    configuration.died.Add(this, &DamageableBehaviour::OnConfigurationDied);
}

void DamageableBehaviour::DestructionStep() {
    engine::Component::DestructionStep();
    configuration.died.Remove(this, &DamageableBehaviour::OnConfigurationDied);
}

void DamageableBehaviour::TakeDamage(float damageValue, const glm::vec3& damagePoint,
                                     const IAlignmentProvider* alignment) {
    HitInfo info;
    configuration.TakeDamage(damageValue, alignment, info.healthChangeInfo);
    info.damagePoint = damagePoint;
    if (hit.HasHandlers()) hit.Raise(info);
}

void DamageableBehaviour::Kill() {
    TakeDamage(configuration.currentHealth, position(), nullptr);
}

void DamageableBehaviour::Remove() {
    // The health is set before `removed` goes out, so its handlers run after the change.
    configuration.SetHealth(0);
    OnRemoved();
}

void DamageableBehaviour::OnDeath() {
    if (died.HasHandlers()) died.Raise(this);
}

void DamageableBehaviour::OnRemoved() {
    if (removed.HasHandlers()) removed.Raise(this);
}

void DamageableBehaviour::OnConfigurationDied(HealthChangeInfo) {
    // `died` goes out first because an override of Remove may pool or destroy the object.
    OnDeath();
    Remove();
}

}  // namespace Core::Health
