/*
 * Works out a place behind the target from its heading flattened to the ground, then turns the
 * camera to face it. The first activation jumps there, while a late frame step covers only part of
 * the remaining way. Both set the position before calling Look, because the view direction depends
 * on where the camera stands.
 */
#include "engine/render/FollowCamera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/loop/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
const auto registration = reflect::Register<FollowCamera>("FollowCamera")
                              .Field("target", &FollowCamera::target)
                              .Field("distance", &FollowCamera::distance)
                              .Field("height", &FollowCamera::height)
                              .Field("lookHeight", &FollowCamera::lookHeight)
                              .Field("smoothing", &FollowCamera::smoothing)
                              .Operation("SnapToTarget", &FollowCamera::SnapToTarget);
}  // namespace

glm::vec3 FollowCamera::PlaceBehind() const {
    const Transform& followed = target->transform();
    glm::vec3 back = -followed.forward();
    back.y = 0;
    // A target facing straight up or down leaves almost no horizontal part, and normalizing that
    // would give NaN.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0, 0, -1);
    return followed.position() + back * distance + glm::vec3(0, height, 0);
}

void FollowCamera::Look() {
    transform().LookAt(target->transform().position() + glm::vec3(0, lookHeight, 0));
}

void FollowCamera::SnapToTarget() {
    if (!target) return;
    transform().SetPosition(PlaceBehind());
    Look();
}

void FollowCamera::FirstActivation() {
    SnapToTarget();
}

void FollowCamera::LateFrameStep() {
    if (!target) return;
    const float delta = Time::Now().deltaTime();
    // With smoothing 6 and a 1/60 s frame, keep is e^-0.1, about 0.905, so the camera covers
    // roughly 9.5% of the gap.
    const float keep = smoothing > 0 ? std::exp(-smoothing * delta) : 0.0f;
    transform().SetPosition(glm::mix(PlaceBehind(), transform().position(), keep));
    Look();
}

}  // namespace engine
