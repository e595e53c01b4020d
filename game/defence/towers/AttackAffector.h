#pragma once
// Fires at what its targetter tracks: every 1 / fireRate seconds while a target is tracked, one attack
// from the launcher on the same scene object (or, with isMultiAttack, one at every target in range). The
// fire timer keeps running down without a target, so the first shot comes as soon as one is tracked.
// It runs only while enabled; the targetter goes on sensing meanwhile.
#include <vector>

#include "engine/base/Color.h"
#include "engine/object/Ref.h"
#include "game/defence/towers/Affector.h"
#include "game/defence/towers/ITowerRadiusProvider.h"

namespace ActionGameFramework::Audio {
class RandomAudioSource;
}
namespace ActionGameFramework::Health {
class Damager;
class Targetable;
}  // namespace ActionGameFramework::Health
namespace TowerDefense::Targetting {
class Targetter;
}
namespace TowerDefense::Towers {
class ILauncher;
}

namespace TowerDefense::Affectors {

class AttackAffector : public Affector, public Towers::ITowerRadiusProvider {
public:
    // The attack template launched (it carries the Damager).
    engine::Ref<engine::SceneObject> projectile;
    std::vector<engine::Ref<engine::SceneObject>> projectilePoints;
    engine::Ref<engine::SceneObject> epicenter;
    bool isMultiAttack = false;
    // Shots per second. [Limit: > 0]
    float fireRate = 1;
    engine::Ref<ActionGameFramework::Audio::RandomAudioSource> randomAudioSource;  // [opt] shot sound
    engine::Ref<Targetting::Targetter> towerTargetter;
    engine::Color radiusEffectColor = engine::Color::White();

    float searchRate() const;
    void SetSearchRate(float rate);
    ActionGameFramework::Health::Targetable* trackingEnemy() const { return m_TrackingEnemy.get(); }
    // The Damager of `projectile`, or nullptr.
    ActionGameFramework::Health::Damager* damagerProjectile() const;
    // Damage of one attack: the Damager's plus the splash damage when the attack has a SplashDamager.
    float GetProjectileDamage() const;

    float effectRadius() const override;
    engine::Color effectColor() const override { return radiusEffectColor; }
    Targetting::Targetter* targetter() const override { return towerTargetter.get(); }

    using Affector::Initialize;
    // Side and mask, fresh timers, and a reset targetter whose acquired and lost targets this follows.
    void Initialize(const Core::Health::IAlignmentProvider* affectorAlignment,
                    engine::LayerMask mask) override;
    // The fire period and the launcher on this object.
    virtual void SetUpTimers();

protected:
    void FrameStep() override;
    void DestructionStep() override;
    virtual void OnFireTimer();
    virtual void FireProjectile();

private:
    void OnAcquiredTarget(ActionGameFramework::Health::Targetable* target);
    void OnLostTarget();
    float FirePeriod() const;
    Towers::ILauncher* launcher() const;

    // The launcher is a component of this object; held by Ref so a removed one reads empty.
    engine::Ref<engine::Component> m_Launcher;
    float m_FireTimer = 0;
    engine::Ref<ActionGameFramework::Health::Targetable> m_TrackingEnemy;
    static const engine::reflect::Register<AttackAffector> s_registration;
};

}  // namespace TowerDefense::Affectors
