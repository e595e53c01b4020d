/*
 * Keeps a list of the enemies inside a trigger collider, picks one as the current target and turns
 * the turret to it. Trigger enter and exit maintain the list, while FrameStep searches it for the
 * nearest enemy when there is no current target. Each listed target's removed event leads to
 * OnTargetRemoved, so targets taken out of play leave the list without a trigger exit. Owners
 * follow along through the four events, and ResetTargetter drops their subscriptions, so they must
 * subscribe after it.
 */
#include "game/defence/towers/Targetter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Random.h"
#include "engine/loop/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/defence/agents/Targetable.h"

namespace TowerDefense::Targetting {

const engine::reflect::Register<Targetter> Targetter::s_registration =
    engine::reflect::Register<Targetter>("TowerDefense::Targetting::Targetter")
        .Field("turret", &Targetter::turret)
        .Field("turretXRotationRange", &Targetter::turretXRotationRange)
        .Field("onlyYTurretRotation", &Targetter::onlyYTurretRotation)
        .Field("searchRate", &Targetter::searchRate)
        .Field("idleRotationSpeed", &Targetter::idleRotationSpeed)
        .Field("idleCorrectionTime", &Targetter::idleCorrectionTime)
        .Field("attachedCollider", &Targetter::attachedCollider)
        .Field("idleWaitTime", &Targetter::idleWaitTime)
        .Field("m_TargetsInRange", &Targetter::m_TargetsInRange)
        .Field("m_CurrrentTargetable", &Targetter::m_CurrrentTargetable)
        .Field("m_SearchTimer", &Targetter::m_SearchTimer)
        .Field("m_WaitTimer", &Targetter::m_WaitTimer)
        .Field("m_HadTarget", &Targetter::m_HadTarget);

namespace {
ActionGameFramework::Health::Targetable* TargetableOn(engine::Collider& collider) {
    return collider.sceneObject().GetComponent<ActionGameFramework::Health::Targetable>();
}
}  // namespace

// Only spheres and capsules have a radius to report; another shape, or no collider, gives 0.
float Targetter::effectRadius() const {
    engine::Collider* collider = attachedCollider.get();
    if (auto* sphere = dynamic_cast<engine::SphereCollider*>(collider)) return sphere->radius();
    if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(collider)) return capsule->radius();
    return 0;
}

void Targetter::ResetTargetter() {
    // This must precede the clear, because the list is the only record of which targets to
    // unsubscribe from.
    StopWatchingTargets();
    m_TargetsInRange.clear();
    m_CurrrentTargetable.reset();
    targetEntersRange.Clear();
    targetExitsRange.Clear();
    acquiredTarget.Clear();
    lostTarget.Clear();
    if (turret) turret->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

bool Targetter::IsTargetableValid(Targetable* targetable) const {
    if (!targetable) return false;
    const Core::Health::IAlignmentProvider* side = targetable->configuration.alignmentProvider();
    // A missing side on either end counts as hostile, so a targetter without an alignment accepts
    // every target.
    if (!side || !alignment) return true;
    return alignment->CanHarm(side);
}

Targetter::Targetable* Targetter::GetNearestTargetable() {
    const glm::vec3 from = transform().position();
    Targetable* nearest = nullptr;
    float nearestDistance = 0;
    // Walking backwards lets dead and destroyed entries be erased on the way without skipping any.
    // Of two equally near targets the one later in the list wins, as only a strictly smaller
    // distance replaces the first found.
    for (std::size_t i = m_TargetsInRange.size(); i-- > 0;) {
        Targetable* candidate = m_TargetsInRange[i].get();
        if (!candidate || candidate->isDead()) {
            if (candidate) candidate->removed.Remove(this, &Targetter::OnTargetRemoved);
            m_TargetsInRange.erase(m_TargetsInRange.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float distance = glm::distance(candidate->position(), from);
        if (!nearest || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void Targetter::AimTurret() {
    if (!turret) return;
    engine::Transform& turretTransform = turret->transform();
    const float deltaTime = engine::Time::Now().deltaTime();
    if (Targetable* target = m_CurrrentTargetable.get()) {
        // Refilled on every frame with a target, so the full idle wait starts only once the target
        // is lost.
        m_WaitTimer = idleWaitTime;
        AimAt(turretTransform, *target);
        return;
    }
    if (m_WaitTimer > 0) {
        m_WaitTimer -= deltaTime;
        // The random value 0 to 1 is spread over -1 to 1, giving either direction: with a speed of
        // 40, a draw of 0.25 gives 40 * (0.5 - 1) = -20.
        if (m_WaitTimer <= 0)
            m_CurrentRotationSpeed = idleRotationSpeed * (2 * engine::Random::Global().Range(0.0f, 1.0f) - 1);
        return;
    }
    IdleSweep(turretTransform, deltaTime);
}

// Brings an angle into -180 to 180: 350 becomes -10, -200 becomes 160, and 540 becomes 180.
float Targetter::Wrap180(float angle) {
    angle = std::fmod(angle, 360.0f);
    if (angle < -180) angle += 360;
    if (angle > 180) angle -= 360;
    return angle;
}

void Targetter::AimAt(engine::Transform& turretTransform, const Targetable& target) {
    glm::vec3 point = target.position();
    // Aiming at a point level with the turret leaves only the turn about the vertical axis.
    if (onlyYTurretRotation) point.y = turretTransform.position().y;
    turretTransform.LookAt(point);
    const glm::vec3 angles = turretTransform.eulerAngles();
    // Wrapping has to come before the clamp: in a range of -20 to 20, an angle of 330 means -30
    // and becomes -20, while unwrapped it would be clamped to 20. The range's x must not exceed
    // its y.
    const float pitch = std::clamp(Wrap180(angles.x), turretXRotationRange.x, turretXRotationRange.y);
    turretTransform.SetEulerAngles({pitch, angles.y, angles.z});
}

void Targetter::IdleSweep(engine::Transform& turretTransform, float deltaTime) {
    const glm::vec3 angles = turretTransform.eulerAngles();
    const float pitch = Wrap180(angles.x);
    // The share from the previous frame is used below; it is set to 0 when a target is lost, so
    // the first idle frame after that keeps the pitch as it was.
    const float correction = m_XRotationCorrectionTime;
    m_XRotationCorrectionTime =
        idleCorrectionTime > 0 ? std::clamp((correction + deltaTime) / idleCorrectionTime, 0.0f, 1.0f) : 1.0f;
    turretTransform.SetEulerAngles({pitch + (0 - pitch) * std::clamp(correction, 0.0f, 1.0f),
                                    angles.y + m_CurrentRotationSpeed * deltaTime, angles.z});
}

void Targetter::TriggerEnterStep(engine::Collider& other) {
    Targetable* targetable = TargetableOn(other);
    if (!IsTargetableValid(targetable)) return;
    targetable->removed.Add(this, &Targetter::OnTargetRemoved);
    m_TargetsInRange.emplace_back(targetable);
    // Raised last, so listeners find the target already listed and watched.
    targetEntersRange.Raise(targetable);
}

void Targetter::TriggerExitStep(engine::Collider& other) {
    Targetable* targetable = TargetableOn(other);
    if (!IsTargetableValid(targetable)) return;
    RemoveFirstEntryOf(targetable);
    targetExitsRange.Raise(targetable);
    // For the current target OnTargetRemoved does the unsubscribing and raises lostTarget, so
    // listeners hear the exit first and the loss second.
    if (m_CurrrentTargetable == targetable) {
        OnTargetRemoved(targetable);
    } else {
        targetable->removed.Remove(this, &Targetter::OnTargetRemoved);
    }
}

void Targetter::CreationStep() {
    engine::Component::CreationStep();
    // A collider set beforehand is kept; otherwise the one on this object is used.
    if (!attachedCollider) attachedCollider = GetComponent<engine::Collider>();
}

void Targetter::FirstActivation() {
    m_SearchTimer = searchRate;
    m_WaitTimer = idleWaitTime;
}

void Targetter::FrameStep() {
    // A target destroyed outright (not removed from play) says nothing: it is lost all the same.
    if (m_CurrrentTargetable.identity() && !m_CurrrentTargetable) {
        // Cleared before the event, so the loss is reported once and the search below can pick a
        // new target in the same frame.
        m_CurrrentTargetable.reset();
        m_HadTarget = false;
        m_XRotationCorrectionTime = 0;
        lostTarget.Raise();
    }
    m_SearchTimer -= engine::Time::Now().deltaTime();
    // A current target is kept until it is lost, even if another comes nearer. The timer runs on
    // meanwhile, so after a long engagement the next search happens at once.
    if (m_SearchTimer <= 0 && !m_CurrrentTargetable && !m_TargetsInRange.empty()) {
        if (Targetable* nearest = GetNearestTargetable()) {
            m_CurrrentTargetable = nearest;
            acquiredTarget.Raise(nearest);
            m_SearchTimer = searchRate;
        }
    }
    AimTurret();
    m_HadTarget = static_cast<bool>(m_CurrrentTargetable);
}

void Targetter::DestructionStep() {
    engine::Component::DestructionStep();
    StopWatchingTargets();
}

void Targetter::OnTargetRemoved(Core::Health::DamageableBehaviour* targetable) {
    targetable->removed.Remove(this, &Targetter::OnTargetRemoved);
    Targetable* current = m_CurrrentTargetable.get();
    // The health records' addresses are compared, which identifies the target whichever class the
    // pointer has.
    if (current && &current->configuration == &targetable->configuration) {
        // Raised while m_CurrrentTargetable is still set, unlike the loss of a destroyed target in
        // FrameStep.
        lostTarget.Raise();
        m_HadTarget = false;
        RemoveFirstEntryOf(current);
        m_CurrrentTargetable.reset();
        m_XRotationCorrectionTime = 0;
        return;
    }
    RemoveFirstEntryOf(targetable);
}

// Finding no entry is normal: TriggerExitStep has already removed one when it calls
// OnTargetRemoved.
void Targetter::RemoveFirstEntryOf(const Core::Health::DamageableBehaviour* targetable) {
    const auto found = std::find_if(m_TargetsInRange.begin(), m_TargetsInRange.end(), [&](const auto& entry) {
        return entry && &entry->configuration == &targetable->configuration;
    });
    if (found != m_TargetsInRange.end()) m_TargetsInRange.erase(found);
}

// Only ends the subscriptions and leaves the list as it is; ResetTargetter clears it afterwards.
void Targetter::StopWatchingTargets() {
    for (const engine::Ref<Targetable>& entry : m_TargetsInRange)
        if (Targetable* targetable = entry.get())
            targetable->removed.Remove(this, &Targetter::OnTargetRemoved);
}

}  // namespace TowerDefense::Targetting
