/*
 * Turns a collision into area damage: a sphere query around the projectile fills a static buffer
 * with colliders, and the loop then damages the Targetable found on each collider's object. The
 * object that was hit gets no special treatment; it is hurt only if the query finds it.
 */
#include "game/defence/agents/SplashDamager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/defence/agents/Targetable.h"

namespace TowerDefense::Towers::Projectiles {

std::array<engine::Collider*, SplashDamager::kMaxTargets> SplashDamager::s_Enemies{};

const engine::reflect::Register<SplashDamager> SplashDamager::s_registration =
    engine::reflect::Register<SplashDamager>("TowerDefense::Towers::Projectiles::SplashDamager")
        .Field("attackRange", &SplashDamager::attackRange)
        .Field("damageAmount", &SplashDamager::damageAmount)
        .Field("mask", &SplashDamager::mask)
        .Field("alignment", &SplashDamager::alignment);

void SplashDamager::CollisionEnterStep(const engine::Collision&) {
    // Only the first count entries belong to this query.
    const int count =
        engine::PhysicsWorld::Current().OverlapSphere(transform().position(), attackRange, s_Enemies, mask);
    const Core::Health::IAlignmentProvider* side = alignmentProvider();
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = s_Enemies[static_cast<std::size_t>(i)];
        s_Enemies[static_cast<std::size_t>(i)] = nullptr;  // nothing stale is left for the next splash
        auto* target = collider->sceneObject().GetComponent<ActionGameFramework::Health::Targetable>();
        // Distance makes no difference: a target at the rim is dealt the same damageAmount as one
        // at the centre.
        if (target) target->TakeDamage(damageAmount, target->position(), side);
    }
}

}  // namespace TowerDefense::Towers::Projectiles
