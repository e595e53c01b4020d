#pragma once
// Carries a trail effect with a projectile: when the projectile is fired a pooled copy of `effectPrefab`
// starts at `followTransform` (the projectile itself when empty) and follows it; when the projectile leaves
// play the effect stops emitting and lets its self-destroy timer put it away, so the trail fades out behind
// the spot where the projectile ended instead of vanishing with it.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace ActionGameFramework::Projectiles {
class IProjectile;
}
namespace TowerDefense::Towers {
class SelfDestroyTimer;
}

namespace TowerDefense::Effects {

class PoolableEffect;

class ProjectileEffect : public engine::Component {
public:
    engine::Ref<engine::SceneObject> effectPrefab;
    engine::Ref<engine::SceneObject> followTransform;

    engine::SceneObject* spawnedEffect() const { return m_SpawnedEffect.get(); }

protected:
    void CreationStep() override;
    void FrameStep() override;
    void DisableStep() override;
    void DestructionStep() override;

private:
    void OnFired();
    // Lets the live effect finish on its own (or puts it away at once without a timer) and forgets it.
    void ReleaseEffect();

    engine::Ref<engine::SceneObject> m_SpawnedEffect;
    engine::Ref<Towers::SelfDestroyTimer> m_DestroyTimer;
    engine::Ref<PoolableEffect> m_Resetter;
    ActionGameFramework::Projectiles::IProjectile* m_Projectile = nullptr;
    engine::Ref<engine::Component> m_ProjectileComponent;  // the same projectile, to know it still exists
    static const engine::reflect::Register<ProjectileEffect> s_registration;
};

}  // namespace TowerDefense::Effects
