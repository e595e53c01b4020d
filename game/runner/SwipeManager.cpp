/*
 * Turns a pointer drag into one of eight directions. SwipeDetection measures the drag from the
 * press, hands it to ClassifySwipe with the direction already held, and stores the answer in
 * `direction`, which stays until a release sets it back to None. The press point is remembered
 * between calls, so a call that misses the press frame measures from an old one.
 */
#include "game/runner/SwipeManager.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"

namespace _Vantor {

namespace {

struct Sector {
    float low, high;  // open bounds of atan2 / pi
    Swipes direction;
    const char* line;
};

// Left is absent because atan2 jumps from pi to -pi there, so ClassifySwipe tests it first. A drag
// of (300, 300) gives 0.25 and falls in TopRight.
constexpr Sector kSectors[] = {
    {0.375f, 0.625f, Swipes::Up, "Up"},
    {-0.625f, -0.375f, Swipes::Down, "Down"},
    {-0.125f, 0.125f, Swipes::Right, "Right"},
    {0.125f, 0.375f, Swipes::TopRight, "top right"},
    {0.625f, 0.875f, Swipes::TopLeft, "top left"},
    {-0.375f, -0.125f, Swipes::BottomRight, "bottom right"},
    {-0.875f, -0.625f, Swipes::BottomLeft, "bottom left"},
};

}  // namespace

SwipeReading ClassifySwipe(glm::vec2 swipe, float minLength, Swipes current) {
    if (glm::length(swipe) < minLength) return {Swipes::None, nullptr};
    const float a = std::atan2(swipe.y, swipe.x) / std::numbers::pi_v<float>;
    if (a < -0.875f || a > 0.875f) return {Swipes::Left, "Left"};
    for (const Sector& sector : kSectors)
        if (a > sector.low && a < sector.high) return {sector.direction, sector.line};
    return {current, nullptr};
}

void SwipeManager::CreationStep() {
    engine::Component::CreationStep();
    s_Instance.Claim(*this);
}

void SwipeManager::SwipeDetection() {
    const engine::Input& input = engine::Engine::Current().input();
    if (input.pointerWentDown()) fingerStart = fingerEnd = input.pointerPosition();
    if (input.pointerHeld()) {
        fingerEnd = input.pointerPosition();
        currentSwipe = fingerEnd - fingerStart;
        const SwipeReading reading = ClassifySwipe(currentSwipe, minSwipeLength, direction);
        direction = reading.direction;
        if (reading.line) engine::log::Info(reading.line);
    }
    // Comes last so that a release wins over a direction classified in the same call.
    if (input.pointerWentUp()) direction = Swipes::None;
}

const engine::reflect::Register<SwipeManager> SwipeManager::s_registration =
    engine::reflect::Register<SwipeManager>("_Vantor::SwipeManager")
        .Field("minSwipeLength", &SwipeManager::minSwipeLength)
        .Field("currentSwipe", &SwipeManager::currentSwipe)
        .Field("direction", &SwipeManager::direction)
        .Operation("SwipeDetection", &SwipeManager::SwipeDetection);

}  // namespace _Vantor
