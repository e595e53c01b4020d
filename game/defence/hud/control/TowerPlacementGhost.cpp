/*
 * Drives the tower placement preview from two sides: Move stores a target, rotation and validity
 * colour, and FrameStep eases the position toward that target. Initialize has to run first,
 * because it collects the renderers Paint colours and the collider the HUD reads. Show and
 * Initialize clear m_ValidPos, which makes the next Move jump instead of glide.
 */
#include "game/defence/hud/control/TowerPlacementGhost.h"

#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "game/defence/hud/control/GameUI.h"
#include "game/defence/towers/Tower.h"

namespace TowerDefense::UI::HUD {

const engine::reflect::Register<TowerPlacementGhost> TowerPlacementGhost::s_registration =
    engine::reflect::Register<TowerPlacementGhost>("TowerDefense::UI::HUD::TowerPlacementGhost")
        .Field("dampSpeed", &TowerPlacementGhost::dampSpeed)
        .Field("material", &TowerPlacementGhost::material)
        .Field("invalidPositionMaterial", &TowerPlacementGhost::invalidPositionMaterial)
        .Field("m_ValidPos", &TowerPlacementGhost::m_ValidPos);

namespace {
constexpr float kCloseEnoughSquared = 0.01f;

// Critically damped approach of `current` to `target`: no overshoot, about `smoothTime` seconds to close
// most of the gap; `velocity` carries from frame to frame.
glm::vec3 SmoothTowards(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                        float smoothTime, float deltaTime) {
    // The floor on smoothTime keeps a dampSpeed of 0 from dividing by zero.
    const float omega = 2 / std::max(smoothTime, 1e-4f);
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}
}  // namespace

Towers::Tower* TowerPlacementGhost::controller() const {
    return m_Controller.get();
}

engine::Collider* TowerPlacementGhost::ghostCollider() const {
    return m_GhostCollider.get();
}

void TowerPlacementGhost::Initialize(Towers::Tower& tower) {
    // Both lists are emptied first, so a second call does not paint the same renderer twice.
    m_MeshRenderers.clear();
    for (engine::MeshRenderer* mesh : sceneObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        m_MeshRenderers.emplace_back(mesh);
    m_ShapeRenderers.clear();
    for (engine::ShapeRenderer* shape : sceneObject().GetComponentsInChildren<engine::ShapeRenderer>(true))
        m_ShapeRenderers.emplace_back(shape);
    m_Controller = &tower;
    if (GameUI* ui = GameUI::instance()) ui->SetupRadiusVisualizer(tower, &sceneObject());
    m_GhostCollider = sceneObject().GetComponentInChildren<engine::Collider>(true);
    m_MoveVel = glm::vec3(0.0f);
    m_ValidPos = false;
}

void TowerPlacementGhost::Hide() {
    sceneObject().SetActive(false);
}

void TowerPlacementGhost::Show() {
    // Calling this on a ghost that is already active changes nothing, so a glide in progress keeps
    // its velocity.
    if (sceneObject().activeSelf()) return;
    sceneObject().SetActive(true);
    m_MoveVel = glm::vec3(0.0f);
    m_ValidPos = false;
}

void TowerPlacementGhost::Move(const glm::vec3& worldPosition, const glm::quat& rotation,
                               bool validLocation) {
    m_TargetPosition = worldPosition;
    // Only the first Move after Show or Initialize places the ghost at once; later calls change
    // the target and leave the movement to FrameStep. Rotation and colour always apply
    // immediately.
    if (!m_ValidPos) {
        m_ValidPos = true;
        transform().SetPosition(m_TargetPosition);
    }
    transform().SetRotation(rotation);
    m_ShowsValid = validLocation;
    Paint(validLocation ? material : invalidPositionMaterial);
}

void TowerPlacementGhost::Paint(const engine::Color& color) {
    for (const auto& mesh : m_MeshRenderers)
        if (mesh) mesh->color = color;
    for (const auto& shape : m_ShapeRenderers)
        if (shape) shape->color = color;
}

void TowerPlacementGhost::FrameStep() {
    const glm::vec3 position = transform().position();
    const glm::vec3 gap = m_TargetPosition - position;
    // Compares squared lengths, so the limit of 0.01 means 0.1 world units. Inside it the ghost
    // stays put and its velocity is cleared, so the next glide starts from rest.
    if (glm::dot(gap, gap) > kCloseEnoughSquared) {
        transform().SetPosition(
            SmoothTowards(position, m_TargetPosition, m_MoveVel, dampSpeed, engine::Time::Now().deltaTime()));
    } else {
        m_MoveVel = glm::vec3(0.0f);
    }
}

}  // namespace TowerDefense::UI::HUD
