/*
 * Gives an obstacle a random turn, size and spin, then turns it every frame if it was chosen to
 * spin. The start step draws the values, and the frame step only reads the chosen speed and flag.
 * Centred obstacles are moved to the roof by a short timer, using the tunnel height from the road
 * manager.
 */
#include "game/runner/ObstacleContrller.h"

#include "engine/base/Random.h"
#include "engine/loop/Time.h"
#include "game/runner/RoadManager.h"

namespace _Vantor {

namespace {

glm::vec3 Between(engine::Random& random, const glm::vec3& low, const glm::vec3& high) {
    // Each axis is drawn on its own, so a random scale can stretch the obstacle unevenly.
    return {random.Range(low.x, high.x), random.Range(low.y, high.y), random.Range(low.z, high.z)};
}

}  // namespace

void ObstacleContrller::FirstActivation() {
    engine::Component::FirstActivation();
    engine::Random& random = engine::Random::Global();
    if (randomRotationAtStart) transform().SetEulerAngles(Between(random, minRotation, maxRotation));
    // The draw stays strictly between 0 and 1, so a frequency of 0 never passes and 1 always does.
    // The spin test below works the same way.
    if (random.Range(0.001f, 0.999f) <= scaleFrequency)
        transform().SetLocalScale(Between(random, minScale, maxScale));
    currentSpeedRotation = random.Range(minSpeedRotation, maxSpeedRotaion);
    isRotate = random.Range(0.001f, 0.999f) <= rotationFrequency;
    CallLater("PlaceAtCenter", kCenterDelay, [this] {
        if (!isCenter) return;
        const RoadManager* road = RoadManager::Instance();
        // The tunnel is centred on y = 0, so the roof lies at half its height: 2 for the fallback
        // of 4.
        const float halfHeight = (road ? road->tunnelHeight : 4.0f) / 2;
        transform().SetLocalPosition({0.0f, halfHeight, transform().localPosition().z});
    });
}

void ObstacleContrller::FrameStep() {
    if (!isRotate) return;
    // Scaling by frame time keeps the spin rate independent of the frame rate: speed 5 on an axis
    // value of 10 over 0.02 s turns by 1.
    const glm::vec3 turn = currentSpeedRotation * dirRotation * engine::Time::Now().deltaTime();
    // Multiplying on the right applies the turn about the obstacle's own axes.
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
