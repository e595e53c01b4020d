#pragma once
// Gives an obstacle its own look and motion when it appears: a random turn, size and spin, and, for
// obstacles that hang from the roof, a place at the top of the tunnel.
#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace _Vantor {

class ObstacleContrller : public engine::Component {
public:
    static constexpr float kCenterDelay = 0.05f;

protected:
    void FirstActivation() override;
    void FrameStep() override;

private:
    friend struct ObstacleProbe;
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
};

}  // namespace _Vantor
