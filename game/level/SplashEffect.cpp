/*
 * Creation records the object's scale, each enabling restarts the effect from it, and each frame
 * widens the object until it switches itself off.
 */
#include "game/level/SplashEffect.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleEffect.h"

const engine::reflect::Register<SplashEffect> SplashEffect::s_registration =
    engine::reflect::Register<SplashEffect>("SplashEffect")
        .Field("seconds", &SplashEffect::seconds)
        .Field("growth", &SplashEffect::growth);

void SplashEffect::CreationStep() {
    engine::Component::CreationStep();
    // Taken once, before any growth, so repeated runs do not build on an already widened scale.
    m_restScale = transform().localScale();
}

void SplashEffect::EnableStep() {
    engine::Component::EnableStep();
    m_shown = 0.0f;
    transform().SetLocalScale(m_restScale);
    if (auto* particles = sceneObject().GetComponent<engine::ParticleEffect>()) particles->Play();
}

void SplashEffect::FrameStep() {
    m_shown += engine::Time::Now().deltaTime();
    // The floor of 0.05 keeps the division below defined when seconds is 0 or negative.
    const float length = std::max(seconds, 0.05f);
    const float share = std::min(m_shown / length, 1.0f);
    // With growth 2.5 and seconds 0.9, 0.45 s gives share 0.5 and a width factor of 1.75.
    const float across = 1.0f + (growth - 1.0f) * share;
    transform().SetLocalScale({m_restScale.x * across, m_restScale.y, m_restScale.z * across});
    if (share < 1.0f) return;
    if (auto* particles = sceneObject().GetComponent<engine::ParticleEffect>()) particles->Clear();
    sceneObject().SetActive(false);
}
