#pragma once
// Gives an obstacle its own look and motion each time it appears (a copy taken from a pool appears again):
// a random turn, size and spin, and, for obstacles that hang from the roof, a place at the top of the tunnel
// a moment later.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace _Vantor {

class ObstacleContrller : public engine::Component {
public:
    static constexpr float kCenterDelay = 0.05f;

protected:
    void CreationStep() override;
    void EnableStep() override;
    void FrameStep() override;

private:
    static const engine::reflect::Register<ObstacleContrller> s_registration;

    bool isCenter = false;
    float scaleFrequency = 0;
    glm::vec3 minScale{1.0f};
    glm::vec3 maxScale{2.0f};
    bool randomRotationAtStart = false;
    glm::vec3 minRotation{0.0f};
    glm::vec3 maxRotation{0.0f};
    float rotationFrequency = 0;
    glm::vec3 dirRotation{0.0f};
    float minSpeedRotation = 3;
    float maxSpeedRotaion = 6;
    float currentSpeedRotation = 0;
    bool isRotate = false;

    glm::vec3 m_templateScale{1.0f};
    glm::quat m_templateRotation{1, 0, 0, 0};
    double m_centerAt = -1;  // game time of the move to the roof; < 0 once done
};

}  // namespace _Vantor
