#pragma once
// Walks its object's navigation agent from point to point of `points` (world positions) and back again,
// waiting `pause` seconds at each end: the walkers of a test range, and sentries.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class NavMeshAgent;

class NavigationPatrol : public Component {
public:
    std::vector<glm::vec3> points;
    float pause = 0.5f;  // seconds at each point

    // Index in `points` of where the agent is heading.
    int target() const { return m_target; }

protected:
    void FirstActivation() override;
    void FrameStep() override;

private:
    void Head(int index);
    static const reflect::Register<NavigationPatrol> s_registration;

    NavMeshAgent* m_agent = nullptr;
    int m_target = 0;
    int m_step = 1;
    float m_waited = 0;
};

}  // namespace engine
