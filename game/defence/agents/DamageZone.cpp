/*
 * Turns contact with an object carrying a Damager into scaled damage on the zone's damageable. The
 * collision and trigger handlers differ only in how they obtain the hit point; both then call
 * Hurt, which deals the damage and afterwards reports the hit to the damager. Contacts without a
 * Damager are ignored.
 */
#include "game/defence/agents/DamageZone.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/defence/agents/Damager.h"

namespace ActionGameFramework::Health {

const engine::reflect::Register<DamageZone> DamageZone::s_registration =
    engine::reflect::Register<DamageZone>("ActionGameFramework::Health::DamageZone")
        .Field("damageableBehaviour", &DamageZone::damageableBehaviour)
        .Field("damageScale", &DamageZone::damageScale);
const engine::reflect::Register<DamageCollider> DamageCollider::s_registration =
    engine::reflect::Register<DamageCollider>("ActionGameFramework::Health::DamageCollider")
        .Base<DamageZone>();
const engine::reflect::Register<DamageTrigger> DamageTrigger::s_registration =
    engine::reflect::Register<DamageTrigger>("ActionGameFramework::Health::DamageTrigger").Base<DamageZone>();

void DamageZone::LazyLoad() {
    if (!damageableBehaviour) damageableBehaviour = GetComponent<Core::Health::DamageableBehaviour>();
}

void DamageZone::Hurt(Damager& damager, const glm::vec3& point) {
    // The lookup happens at hit time, so a damageable added to the object after the zone is still
    // found. If there is none, the hit has no effect and the damager is not told.
    LazyLoad();
    if (!damageableBehaviour) return;
    // A damager with damage 10 hitting a zone with damageScale 1.5 deals 15. The damager's side
    // goes along with the damage, and the side of the object hit goes back through HasDamaged.
    damageableBehaviour->TakeDamage(ScaleDamage(damager.damage), point, damager.alignmentProvider());
    damager.HasDamaged(point, damageableBehaviour->configuration.alignmentProvider());
}

void DamageCollider::CollisionEnterStep(const engine::Collision& collision) {
    auto* damager = collision.sceneObject().GetComponent<Damager>();
    if (!damager) return;
    glm::vec3 point(0.0f);
    for (const engine::ContactPoint& contact : collision.contacts)
        point += contact.point;
    // Contacts at x = 1 and x = 3 give a hit point at x = 2; the check avoids dividing by zero
    // when the collision lists no contacts.
    if (!collision.contacts.empty()) point /= static_cast<float>(collision.contacts.size());
    Hurt(*damager, point);
}

void DamageTrigger::TriggerEnterStep(engine::Collider& other) {
    auto* damager = other.sceneObject().GetComponent<Damager>();
    if (!damager) return;
    Hurt(*damager, other.ClosestPoint(damager->transform().position()));
}

}  // namespace ActionGameFramework::Health
