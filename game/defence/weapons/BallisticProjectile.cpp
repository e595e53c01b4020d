/*
 * Flies a shell by giving its rigid body one launch velocity and leaving the arc to the physics.
 * The public fire methods place the object, settle the velocity and meet in Fire, which starts the
 * body and raises the fired event. IgnoreCollision then opens a timed window in which the shell's
 * own colliders and the given ones do not collide; FrameStep closes it and keeps the object facing
 * along its flight. Callers fire first and ignore second, since a launch ends the previous window.
 */
#include "game/defence/weapons/BallisticProjectile.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/loop/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/defence/weapons/Ballistics.h"
#include "game/defence/weapons/FaceAlong.h"

namespace ActionGameFramework::Projectiles {

using Helpers::Ballistics;

namespace {
const auto& arcNames = engine::reflect::RegisterEnum<BallisticArcHeight>(
    "ActionGameFramework::Projectiles::BallisticArcHeight", {{"UseHigh", BallisticArcHeight::UseHigh},
                                                             {"UseLow", BallisticArcHeight::UseLow},
                                                             {"PreferHigh", BallisticArcHeight::PreferHigh},
                                                             {"PreferLow", BallisticArcHeight::PreferLow}});
const auto& modeNames =
    engine::reflect::RegisterEnum<BallisticFireMode>("ActionGameFramework::Projectiles::BallisticFireMode",
                                                     {{"UseLaunchSpeed", BallisticFireMode::UseLaunchSpeed},
                                                      {"UseLaunchAngle", BallisticFireMode::UseLaunchAngle}});
}  // namespace

const engine::reflect::Register<BallisticProjectile> BallisticProjectile::s_registration =
    engine::reflect::Register<BallisticProjectile>("ActionGameFramework::Projectiles::BallisticProjectile")
        .Field("arcPreference", &BallisticProjectile::arcPreference)
        .Field("fireMode", &BallisticProjectile::fireMode)
        .Field("firingAngle", &BallisticProjectile::firingAngle)
        .Field("startSpeed", &BallisticProjectile::startSpeed)
        .Field("collisionIgnoreTime", &BallisticProjectile::collisionIgnoreTime)
        .Field("m_Fired", &BallisticProjectile::m_Fired)
        .Field("m_IgnoringCollsions", &BallisticProjectile::m_IgnoringCollsions);

// The shell's colliders are gathered once, so one added to the object later takes no part in the
// ignoring.
void BallisticProjectile::CreationStep() {
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    for (engine::Collider* collider : sceneObject().GetComponentsInChildren<engine::Collider>(true))
        m_Colliders.emplace_back(collider);
}

void BallisticProjectile::FireAtPoint(const glm::vec3& start, const glm::vec3& target) {
    transform().SetPosition(start);
    const float gravity = Ballistics::Gravity();
    glm::vec3 velocity(0.0f);
    // The mode says which value is the input; the other is written back. With gravity 10, an angle
    // of 45 degrees and a target 10 away at the same height, startSpeed becomes 10. Out of reach
    // the velocity is zero, which leaves startSpeed at 0 in angle mode and firingAngle at NaN in
    // speed mode.
    if (fireMode == BallisticFireMode::UseLaunchAngle) {
        velocity = Ballistics::CalculateBallisticFireVectorFromAngle(start, target, firingAngle, gravity);
        startSpeed = glm::length(velocity);
    } else {
        velocity = Ballistics::CalculateBallisticFireVectorFromVelocity(start, target, startSpeed,
                                                                        arcPreference, gravity);
        firingAngle =
            Ballistics::CalculateBallisticFireAngle(start, target, startSpeed, arcPreference, gravity);
    }
    Fire(velocity);
}

void BallisticProjectile::FireInDirection(const glm::vec3& start, const glm::vec3& direction) {
    transform().SetPosition(start);
    // A direction no longer than 1e-5 normalises to zero, so the shell then gets no launch speed.
    Fire(Ballistics::Normalized(direction) * startSpeed);
}

void BallisticProjectile::FireAtVelocity(const glm::vec3& start, const glm::vec3& velocity) {
    transform().SetPosition(start);
    // Overwrites the configured speed, so a later FireInDirection launches at this one.
    startSpeed = glm::length(velocity);
    Fire(velocity);
}

void BallisticProjectile::Fire(const glm::vec3& firingVector) {
    FaceAlong(transform(), firingVector);
    if (m_Rigidbody) m_Rigidbody->SetVelocity(firingVector);
    m_Fired = true;
    // A shell whose last flight ended early (it hit something while passing through the level) would
    // otherwise go on passing through those colliders for good.
    StopIgnoring();
    // Raised last, so handlers find the shell already turned, moving and marked as fired, with the
    // old ignore list cleared.
    if (m_FiredEvent.HasHandlers()) m_FiredEvent.Raise();
}

void BallisticProjectile::IgnoreCollision(const std::vector<engine::Collider*>& collidersToIgnore) {
    if (collisionIgnoreTime <= 0) return;
    m_IgnoringCollsions = true;
    // A second call during the window restarts the clock for the colliders already listed as well
    // as for the new ones.
    m_CollisionIgnoreCount = 0;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    for (engine::Collider* other : collidersToIgnore) {
        if (!other) continue;
        const bool listed =
            std::any_of(m_CollidersIgnoring.begin(), m_CollidersIgnoring.end(),
                        [other](const engine::Ref<engine::Collider>& c) { return c.get() == other; });
        // The pairs of a listed collider are already switched off, and skipping it keeps the list
        // free of duplicates.
        if (listed) continue;
        for (const engine::Ref<engine::Collider>& own : m_Colliders)
            if (own) world.IgnoreCollision(*own, *other, true);
        m_CollidersIgnoring.emplace_back(other);
    }
}

// Switches the listed pairs back on, skipping colliders destroyed in the meantime. With an empty
// list only the flag changes, so Fire can call it on every launch.
void BallisticProjectile::StopIgnoring() {
    m_IgnoringCollsions = false;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    for (const engine::Ref<engine::Collider>& other : m_CollidersIgnoring)
        for (const engine::Ref<engine::Collider>& own : m_Colliders)
            if (other && own) world.IgnoreCollision(*own, *other, false);
    m_CollidersIgnoring.clear();
}

void BallisticProjectile::FrameStep() {
    if (!m_Fired) return;
    if (m_IgnoringCollsions) {
        m_CollisionIgnoreCount += engine::Time::Now().deltaTime();
        // With the default 0.35 and frames of 0.1 the count runs 0.1, 0.2, 0.3, 0.4, so the window
        // closes on the fourth frame.
        if (m_CollisionIgnoreCount >= collisionIgnoreTime) StopIgnoring();
    }
    if (m_Rigidbody) FaceAlong(transform(), m_Rigidbody->velocity());
}

}  // namespace ActionGameFramework::Projectiles
