#pragma once
// An indicator at the screen's edge that points to the nearest checkpoint still to take while that
// checkpoint is off the screen of the main camera, and hides while it is on it. Put it on a widget that
// spans its canvas; `marker` is a child widget anchored at the middle, which it moves and shows or hides,
// and `arrow` a label (on the marker) that gets the arrow towards the checkpoint.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/Thing.h"

namespace engine {
class Text;
}

class CheckpointPointer : public engine::Component {
public:
    engine::Ref<ThingRuntimeSet> checkpoints;
    engine::Ref<engine::SceneObject> marker;
    // [opt]
    engine::Ref<engine::Text> arrow;
    // Canvas units between the screen's edge and the marker's centre. [Limit: >= 0]
    float margin = 70.0f;

protected:
    void LateFrameStep() override;

private:
    static const engine::reflect::Register<CheckpointPointer> s_registration;
};
