/*
 * Ties a pooled effect to the flights of the projectile on the same object. CreationStep
 * subscribes to fired; OnFired takes out an effect and keeps refs to it, its timer and its
 * resetter; FrameStep moves it along; DisableStep releases it. The three refs are set and cleared
 * together, so an empty m_SpawnedEffect means there is nothing to release.
 */
#include "game/defence/weapons/ProjectileEffect.h"

#include "game/core/Poolable.h"
#include "game/defence/weapons/IProjectile.h"
#include "game/defence/weapons/PoolableEffect.h"
#include "game/defence/weapons/ReturnToPool.h"
#include "game/defence/weapons/SelfDestroyTimer.h"

namespace TowerDefense::Effects {

const engine::reflect::Register<ProjectileEffect> ProjectileEffect::s_registration =
    engine::reflect::Register<ProjectileEffect>("TowerDefense::Effects::ProjectileEffect")
        .Field("effectPrefab", &ProjectileEffect::effectPrefab)
        .Field("followTransform", &ProjectileEffect::followTransform);

void ProjectileEffect::CreationStep() {
    // IProjectile is not a Component, hence the dynamic_cast; the first living match is taken.
    for (const auto& component : sceneObject().components()) {
        auto* projectile = dynamic_cast<ActionGameFramework::Projectiles::IProjectile*>(component.get());
        if (!projectile || !component->alive()) continue;
        m_Projectile = projectile;
        m_ProjectileComponent = component.get();
        projectile->fired().Add(this, &ProjectileEffect::OnFired);
        break;
    }
    if (!followTransform) followTransform = &sceneObject();
}

void ProjectileEffect::OnFired() {
    if (!effectPrefab) return;
    ReleaseEffect();  // fired again before it left play: the last trail finishes where it is
    engine::SceneObject& effect = Core::Utilities::Poolable::TryGetPoolable(*effectPrefab);
    effect.SetParent(nullptr);
    const engine::Transform& follow = followTransform ? followTransform->transform() : transform();
    effect.transform().SetPosition(follow.position());
    effect.transform().SetRotation(follow.rotation());
    m_SpawnedEffect = &effect;
    m_DestroyTimer = effect.GetComponent<Towers::SelfDestroyTimer>();
    m_Resetter = effect.GetComponent<PoolableEffect>();
    if (m_DestroyTimer) m_DestroyTimer->SetEnabled(false);  // it must not expire in flight
    // Switched on only after the move to the new start, so a trail does not stretch from the place
    // of its last use.
    if (m_Resetter) m_Resetter->TurnOnAllSystems();
}

void ProjectileEffect::FrameStep() {
    if (m_SpawnedEffect && followTransform)
        m_SpawnedEffect->transform().SetPosition(followTransform->transform().position());
}

void ProjectileEffect::DisableStep() {
    ReleaseEffect();
}

void ProjectileEffect::ReleaseEffect() {
    engine::SceneObject* effect = m_SpawnedEffect.get();
    if (!effect) return;
    if (m_DestroyTimer) {
        m_DestroyTimer->SetEnabled(true);
        if (m_Resetter) m_Resetter->StopAll();
    } else {
        Towers::ReturnToPool(*effect);
    }
    // Forgotten at once: the pooled object may be handed to another projectile, and this one must
    // no longer move or release it.
    m_SpawnedEffect = nullptr;
    m_DestroyTimer = nullptr;
    m_Resetter = nullptr;
}

void ProjectileEffect::DestructionStep() {
    // m_Projectile is a raw pointer, so the ref to its component is tested before it is used.
    if (m_ProjectileComponent && m_Projectile) m_Projectile->fired().Remove(this, &ProjectileEffect::OnFired);
}

}  // namespace TowerDefense::Effects
