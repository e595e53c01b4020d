/*
 * At each late frame step the checkpoint nearest to the main camera is picked and its position
 * taken into view space, from which PlaceOnScreenEdge tells whether it is on the screen. If so the
 * marker is hidden, otherwise it moves to the returned offset. The target is not remembered
 * between steps, so a change in the set shows at the next one.
 */
#include "game/level/CheckpointPointer.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "game/level/ScreenEdge.h"

const engine::reflect::Register<CheckpointPointer> CheckpointPointer::s_registration =
    engine::reflect::Register<CheckpointPointer>("CheckpointPointer")
        .Field("checkpoints", &CheckpointPointer::checkpoints)
        .Field("marker", &CheckpointPointer::marker)
        .Field("arrow", &CheckpointPointer::arrow)
        .Field("margin", &CheckpointPointer::margin);

namespace {

const Thing* NearestTo(const ThingRuntimeSet& set, const glm::vec3& from) {
    const Thing* nearest = nullptr;
    // Starting from infinity lets the first thing at a finite distance win; the strict comparison
    // keeps the earlier of two equally near ones, and an empty set gives nullptr.
    float best = std::numeric_limits<float>::infinity();
    for (const Thing* thing : set.Items) {
        const float distance = glm::distance(thing->transform().position(), from);
        if (distance < best) {
            best = distance;
            nearest = thing;
        }
    }
    return nearest;
}

}  // namespace

void CheckpointPointer::LateFrameStep() {
    engine::SceneObject* shown = marker.get();
    if (!shown) return;
    const engine::Camera* camera = engine::Camera::Main();
    const Thing* target =
        camera && checkpoints ? NearestTo(*checkpoints, camera->transform().position()) : nullptr;
    // Without a camera, a set or a checkpoint the marker would otherwise stay where it last stood.
    if (!target) {
        shown->SetActive(false);
        return;
    }
    const glm::vec2 screen = engine::Input::CurrentScreenSize();
    const glm::vec3 seen = glm::vec3(camera->ViewMatrix() * glm::vec4(target->transform().position(), 1.0f));
    // Half the parent's size, because the marker is placed from its middle: a parent of 1920 by
    // 1080 gives 960 by 540.
    const glm::vec2 half = engine::ScreenRect::ParentRectOf(shown->parent()).size * 0.5f;
    const EdgePlacement placement =
        PlaceOnScreenEdge(seen, camera->ProjectionMatrix(screen.x / screen.y), half, margin);
    shown->SetActive(!placement.onScreen);
    if (placement.onScreen) return;
    shown->transform().SetLocalPosition({placement.offset.x, placement.offset.y, 0.0f});
    if (engine::Text* label = arrow.get()) label->text = placement.arrow;
}
