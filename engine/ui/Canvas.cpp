/*
 * Measures the UI against the screen and tells the pointer events which canvases are enabled. The
 * scale is worked out anew at each call from the current screen size, so a resized screen needs no
 * notification. Nested canvases pass the question up to the root, whose reference alone counts.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

namespace {
const auto& matchModes = reflect::RegisterEnum<ScreenMatchMode>(
    "ScreenMatchMode", {{"Expand", ScreenMatchMode::Expand},
                        {"ExpandTurning", ScreenMatchMode::ExpandTurning},
                        {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}});
const auto registration = reflect::Register<Canvas>("Canvas")
                              .Field("referenceResolution", &Canvas::referenceResolution)
                              .Field("screenMatchMode", &Canvas::screenMatchMode)
                              .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
                              .Field("sortOrder", &Canvas::sortOrder);

}  // namespace

// The search starts at the parent object, so a canvas does not find itself.
const Canvas* Canvas::outer() const {
    const SceneObject* parent = sceneObject().parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

float Canvas::scaleFactor() const {
    if (const Canvas* up = outer()) return up->scaleFactor();
    // Keeps the divisions below away from zero; one canvas unit is then one pixel.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const glm::vec2 screen = Input::CurrentScreenSize();
    glm::vec2 reference = referenceResolution;
    if (screenMatchMode == ScreenMatchMode::ExpandTurning &&
        (screen.y > screen.x) != (reference.y > reference.x))
        reference = {reference.y, reference.x};
    const float byWidth = screen.x / reference.x;
    const float byHeight = screen.y / reference.y;
    // Taking the smaller ratio fits the whole reference: 1920 x 1440 over 1280 x 720 gives
    // min(1.5, 2) = 1.5, and rect() then spans 1280 x 960 units.
    if (screenMatchMode != ScreenMatchMode::MatchWidthOrHeight) return std::min(byWidth, byHeight);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::pow(byWidth, 1.0f - match) * std::pow(byHeight, match);
}

void Canvas::EnableStep() {
    PointerEvents::Of(Engine::Current()).AddCanvas(*this);
}

void Canvas::DisableStep() {
    if (Engine* engine = Engine::TryCurrent())
        if (PointerEvents* events = PointerEvents::Find(*engine)) events->RemoveCanvas(*this);
}

Rect Canvas::rect() const {
    // A nested canvas without a ScreenRect falls through to the whole screen, in the root's units.
    if (outer())
        if (const ScreenRect* placed = GetComponent<ScreenRect>()) return placed->canvasRect();
    return {glm::vec2(0.0f), Input::CurrentScreenSize() / scaleFactor()};
}

}  // namespace engine
