#include "game/runner/ObstacleContrller.h"

#include "engine/base/Random.h"
#include "engine/loop/Time.h"
#include "game/runner/RoadManager.h"

namespace _Vantor {

namespace {

glm::vec3 Between(engine::Random& random, const glm::vec3& low, const glm::vec3& high) {
    return {random.Range(low.x, high.x), random.Range(low.y, high.y), random.Range(low.z, high.z)};
}

}  // namespace

void ObstacleContrller::CreationStep() {
    engine::Component::CreationStep();
    m_templateScale = transform().localScale();
    m_templateRotation = transform().localRotation();
}

void ObstacleContrller::EnableStep() {
    engine::Component::EnableStep();
    engine::Random& random = engine::Random::Global();
    transform().SetLocalRotation(m_templateRotation);
    if (randomRotationAtStart) transform().SetEulerAngles(Between(random, minRotation, maxRotation));
    transform().SetLocalScale(m_templateScale);
    if (random.Range(0.001f, 0.999f) <= scaleFrequency)
        transform().SetLocalScale(Between(random, minScale, maxScale));
    currentSpeedRotation = random.Range(minSpeedRotation, maxSpeedRotaion);
    isRotate = random.Range(0.001f, 0.999f) <= rotationFrequency;
    m_centerAt = isCenter ? engine::Time::Now().time() + kCenterDelay : -1;
}

void ObstacleContrller::FrameStep() {
    if (m_centerAt >= 0 && engine::Time::Now().time() >= m_centerAt) {
        m_centerAt = -1;
        const RoadManager* road = RoadManager::Instance();
        const float halfHeight = (road ? road->tunnelHeight : 4.0f) / 2;
        transform().SetLocalPosition({0.0f, halfHeight, transform().localPosition().z});
    }
    if (!isRotate) return;
    const glm::vec3 turn = currentSpeedRotation * dirRotation * engine::Time::Now().deltaTime();
    transform().SetLocalRotation(transform().localRotation() * engine::Transform::FromEuler(turn));
}

const engine::reflect::Register<ObstacleContrller> ObstacleContrller::s_registration =
    engine::reflect::Register<ObstacleContrller>("_Vantor::ObstacleContrller")
        .Field("isCenter", &ObstacleContrller::isCenter)
        .Field("scaleFrequency", &ObstacleContrller::scaleFrequency)
        .Field("minScale", &ObstacleContrller::minScale)
        .Field("maxScale", &ObstacleContrller::maxScale)
        .Field("randomRotationAtStart", &ObstacleContrller::randomRotationAtStart)
        .Field("minRotation", &ObstacleContrller::minRotation)
        .Field("maxRotation", &ObstacleContrller::maxRotation)
        .Field("rotationFrequency", &ObstacleContrller::rotationFrequency)
        .Field("dirRotation", &ObstacleContrller::dirRotation)
        .Field("minSpeedRotation", &ObstacleContrller::minSpeedRotation)
        .Field("maxSpeedRotaion", &ObstacleContrller::maxSpeedRotaion)
        .Field("currentSpeedRotation", &ObstacleContrller::currentSpeedRotation)
        .Field("isRotate", &ObstacleContrller::isRotate);

}  // namespace _Vantor
