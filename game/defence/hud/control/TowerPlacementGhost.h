#pragma once
// The translucent preview of a tower being placed. The HUD moves it over the placement areas: it jumps to
// its first spot after being shown and glides to the next ones, and wears the valid colour where the tower
// can be bought and the invalid one (red) where it does not fit or cannot be paid for.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Collider;
class MeshRenderer;
class ShapeRenderer;
}  // namespace engine

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerPlacementGhost : public engine::Component {
public:
    // Seconds the ghost takes to close most of the way to a new spot.
    float dampSpeed = 0.075f;
    // The colours of every mesh and shape of the ghost on a valid and on an invalid spot.
    engine::Color material{0.35f, 0.9f, 0.45f, 0.6f};
    engine::Color invalidPositionMaterial{0.95f, 0.25f, 0.2f, 0.6f};

    // The tower template this ghost stands for.
    Towers::Tower* controller() const;
    // The ghost's own collider (the HUD tests a tap on the ghost with it), or nullptr.
    engine::Collider* ghostCollider() const;
    bool validLook() const { return m_ShowsValid; }

    virtual void Initialize(Towers::Tower& tower);
    virtual void Hide();
    virtual void Show();
    virtual void Move(const glm::vec3& worldPosition, const glm::quat& rotation, bool validLocation);

protected:
    void FrameStep() override;

private:
    static const engine::reflect::Register<TowerPlacementGhost> s_registration;

    void Paint(const engine::Color& color);

    engine::Ref<Towers::Tower> m_Controller;
    engine::Ref<engine::Collider> m_GhostCollider;
    std::vector<engine::Ref<engine::MeshRenderer>> m_MeshRenderers;
    std::vector<engine::Ref<engine::ShapeRenderer>> m_ShapeRenderers;
    glm::vec3 m_MoveVel{0.0f};
    glm::vec3 m_TargetPosition{0.0f};
    bool m_ValidPos = false;
    bool m_ShowsValid = false;
};

}  // namespace TowerDefense::UI::HUD
