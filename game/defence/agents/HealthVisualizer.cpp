/*
 * Turns a record's health into the scale of two bars and keeps the object turned to the main
 * camera. FirstActivation draws the starting health and OnHealthChanged each later change, both
 * through UpdateHealth.
 */
#include "game/defence/agents/HealthVisualizer.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"

namespace Core::Health {

const engine::reflect::Register<HealthVisualizer> HealthVisualizer::s_registration =
    engine::reflect::Register<HealthVisualizer>("Core::Health::HealthVisualizer")
        .Field("damageableBehaviour", &HealthVisualizer::damageableBehaviour)
        .Field("healthBar", &HealthVisualizer::healthBar)
        .Field("backgroundBar", &HealthVisualizer::backgroundBar)
        .Field("showWhenFull", &HealthVisualizer::showWhenFull);

void HealthVisualizer::CreationStep() {
    engine::Component::CreationStep();
    if (!damageableBehaviour) return;
    m_listened = damageableBehaviour;
    // Held until destruction rather than while active: UpdateHealth can deactivate this very
    // object, and a later change must still reach it to show it again.
    m_listened->configuration.healthChanged.Add(this, &HealthVisualizer::OnHealthChanged);
}

void HealthVisualizer::DestructionStep() {
    engine::Component::DestructionStep();
    if (m_listened) m_listened->configuration.healthChanged.Remove(this, &HealthVisualizer::OnHealthChanged);
}

void HealthVisualizer::FirstActivation() {
    // Looked up once; without a main camera FrameStep leaves the rotation alone.
    if (engine::Camera* camera = engine::Camera::Main()) m_CameraToFace = &camera->sceneObject();
    // Start as the present health says, so that a full bar is hidden from the first frame.
    if (m_listened) UpdateHealth(m_listened->configuration.normalisedHealth());
}

void HealthVisualizer::FrameStep() {
    if (!m_CameraToFace) return;
    // Points against the camera's view direction, so a camera looking along (0, 0, 1) gives (0, 0,
    // -1), which becomes the bar's forward.
    const glm::vec3 away = -m_CameraToFace->transform().forward();
    // Forward is +Z; the library's look rotation points -Z along its direction.
    transform().SetRotation(glm::quatLookAt(-away, m_CameraToFace->transform().up()));
}

void HealthVisualizer::UpdateHealth(float normalizedHealth) {
    // At 0.75 the health bar is scaled to 0.75 and the background to 0.25, and the object is
    // shown; at 1 the background shrinks to 0.
    if (healthBar) healthBar->transform().SetLocalScale({normalizedHealth, 1, 1});
    if (backgroundBar) backgroundBar->transform().SetLocalScale({1 - normalizedHealth, 1, 1});
    sceneObject().SetActive(normalizedHealth < 1 || showWhenFull);
}

void HealthVisualizer::OnHealthChanged(HealthChangeInfo info) {
    // The bars need a fraction, so this asks the record instead of using the raw newHealth.
    UpdateHealth(info.damageable->normalisedHealth());
}

}  // namespace Core::Health
