/*
 * Remembers at creation which particle systems and trails were in use and switches those on and
 * off between uses. m_EffectsEnabled records the current state, so a repeated call to either
 * switch does nothing. ProjectileEffect calls TurnOnAllSystems after taking a copy out; Repool
 * does the switching off.
 */
#include "game/defence/weapons/PoolableEffect.h"

#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"

namespace TowerDefense::Effects {

const engine::reflect::Register<PoolableEffect> PoolableEffect::s_registration =
    engine::reflect::Register<PoolableEffect>("TowerDefense::Effects::PoolableEffect")
        .Base<Core::Utilities::Poolable>()
        .Field("m_EffectsEnabled", &PoolableEffect::m_EffectsEnabled)
        .Operation("StopAll", &PoolableEffect::StopAll)
        .Operation("TurnOffAllSystems", &PoolableEffect::TurnOffAllSystems)
        .Operation("TurnOnAllSystems", &PoolableEffect::TurnOnAllSystems);

void PoolableEffect::CreationStep() {
    m_EffectsEnabled = true;
    // Systems with emission off or an inactive object are left out, so TurnOnAllSystems never
    // starts one that was off at creation.
    for (engine::ParticleEffect* system : sceneObject().GetComponentsInChildren<engine::ParticleEffect>())
        if (system->emissionEnabled() && system->sceneObject().activeInHierarchy())
            m_Systems.emplace_back(system);
    for (engine::TrailRenderer* trail : sceneObject().GetComponentsInChildren<engine::TrailRenderer>())
        if (trail->enabled() && trail->sceneObject().activeInHierarchy()) m_Trails.emplace_back(trail);
}

void PoolableEffect::TurnOnAllSystems() {
    // A newly created copy already counts as enabled, so its systems are not restarted.
    if (m_EffectsEnabled) return;
    for (const auto& system : m_Systems) {
        if (!system) continue;
        system->Clear();
        system->SetEmission(true);
        // A system stopped at the end of its last flight emits nothing until it plays again.
        system->Play();
    }
    for (const auto& trail : m_Trails) {
        if (!trail) continue;
        trail->Clear();
        trail->SetEnabled(true);
    }
    m_EffectsEnabled = true;
}

void PoolableEffect::TurnOffAllSystems() {
    if (!m_EffectsEnabled) return;
    for (const auto& system : m_Systems) {
        if (!system) continue;
        system->Clear();
        system->SetEmission(false);
    }
    for (const auto& trail : m_Trails) {
        if (!trail) continue;
        trail->Clear();
        trail->SetEnabled(false);
    }
    m_EffectsEnabled = false;
}

void PoolableEffect::StopAll() {
    // m_EffectsEnabled stays true here, so the later Repool still clears and switches off the
    // systems and trails.
    for (const auto& system : m_Systems)
        if (system) system->Stop();
}

void PoolableEffect::Repool() {
    Poolable::Repool();
    TurnOffAllSystems();
}

}  // namespace TowerDefense::Effects
