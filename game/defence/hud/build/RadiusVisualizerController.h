#pragma once
// The range markers of a tower: one ring on the ground per affector with a range, sized to that range and
// in its colour, carried by the placed tower or by the ghost being placed. Markers are made from the
// template as more are needed and kept for reuse; hiding them brings them all back here, inactive.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI {

class RadiusVisualizerController : public engine::Component {
public:
    // A marker: an object a little above the ground whose scale of 1 shows a range of 0.5.
    engine::Ref<engine::SceneObject> radiusVisualizerPrefab;
    float radiusVisualizerHeight = 0.02f;
    // Degrees.
    glm::vec3 localEuler{0.0f};

    // Shows the ranges of `tower`'s current level on `ghost` [opt], or on the tower itself without one.
    // Markers beyond the ranges shown are left as they were.
    void SetupRadiusVisualizers(Towers::Tower& tower, engine::SceneObject* ghost = nullptr);
    void HideRadiusVisualizers();

    const std::vector<engine::Ref<engine::SceneObject>>& radiusVisualizers() const {
        return m_RadiusVisualizers;
    }

private:
    // Grows; never shrinks.
    std::vector<engine::Ref<engine::SceneObject>> m_RadiusVisualizers;
    static const engine::reflect::Register<RadiusVisualizerController> s_registration;
};

}  // namespace TowerDefense::UI
