#pragma once
// The range sensor of a tower or an attacking agent: a trigger sphere (or capsule) on its own scene object
// that keeps the valid targetables inside it in order of entry, picks the nearest as the current target
// (every `searchRate` seconds while it has none) and turns an optional turret toward it. A current target
// stays until it leaves the range or leaves play; the targetter does not switch to a nearer one. Without
// a target the turret waits `idleWaitTime` seconds, then levels its pitch and sweeps slowly about the up
// axis.
//
// Targets are held by Ref and watched through their `removed` event, so a target destroyed or pooled
// meanwhile never leaves a dangling entry: it is dropped at once or at the next search.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Collider;
}
namespace Core::Health {
class DamageableBehaviour;
class IAlignmentProvider;
}  // namespace Core::Health
namespace ActionGameFramework::Health {
class Targetable;
}

namespace TowerDefense::Targetting {

class Targetter : public engine::Component {
public:
    using Targetable = ActionGameFramework::Health::Targetable;

    engine::Event<Targetable*> targetEntersRange;
    engine::Event<Targetable*> targetExitsRange;
    engine::Event<Targetable*> acquiredTarget;
    engine::Event<> lostTarget;

    // The part turned toward the target [opt]. Launchers read its forward direction.
    engine::Ref<engine::SceneObject> turret;
    // Allowed pitch of the turret, degrees (min, max), after wrapping to -180..180.
    glm::vec2 turretXRotationRange{0.0f, 359.0f};
    // Aim about the up axis only: the target is taken at the turret's height.
    bool onlyYTurretRotation = false;
    // Seconds between searches for a new target.
    float searchRate = 0;
    // Largest idle turning speed, degrees per second.
    float idleRotationSpeed = 39;
    // Divisor of the idle pitch correction, seconds.
    float idleCorrectionTime = 2;
    // The range volume: a sphere or a capsule on this object (the object's first collider when unset).
    engine::Ref<engine::Collider> attachedCollider;
    // Seconds without a target before the idle sweep starts.
    float idleWaitTime = 2;
    // The owner's side, set by the attack affector: only targets it may harm count. nullptr: every target.
    const Core::Health::IAlignmentProvider* alignment = nullptr;

    // The radius of the sphere or capsule (unscaled); 0 for any other volume.
    float effectRadius() const;

    // The current target, or nullptr.
    Targetable* GetTarget() const { return m_CurrrentTargetable.get(); }
    // The valid targets in range, in order of entry (entries may read empty until the next search).
    const std::vector<engine::Ref<Targetable>>& GetAllTargets() const { return m_TargetsInRange; }
    // Forgets every target and every listener of the four events; the turret's local rotation is reset.
    void ResetTargetter();
    virtual bool IsTargetableValid(Targetable* targetable) const;
    // The nearest live target in range, dropping empty and dead entries; on equal distances the later
    // entry wins. nullptr when none is left.
    virtual Targetable* GetNearestTargetable();
    virtual void AimTurret();
    // The angle wrapped into -180..180 degrees.
    static float Wrap180(float angle);

protected:
    void CreationStep() override;
    void TriggerExitStep(engine::Collider& other) override;
    void TriggerEnterStep(engine::Collider& other) override;
    void FirstActivation() override;
    void FrameStep() override;
    void DestructionStep() override;

private:
    void OnTargetRemoved(Core::Health::DamageableBehaviour* targetable);
    void RemoveFirstEntryOf(const Core::Health::DamageableBehaviour* targetable);
    void StopWatchingTargets();
    void AimAt(engine::Transform& turretTransform, const Targetable& target);
    void IdleSweep(engine::Transform& turretTransform, float deltaTime);

    std::vector<engine::Ref<Targetable>> m_TargetsInRange;
    float m_SearchTimer = 0;
    float m_WaitTimer = 0;
    engine::Ref<Targetable> m_CurrrentTargetable;
    float m_XRotationCorrectionTime = 0;
    bool m_HadTarget = false;
    float m_CurrentRotationSpeed = 0;
    static const engine::reflect::Register<Targetter> s_registration;
};

}  // namespace TowerDefense::Targetting
