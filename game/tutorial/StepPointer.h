#pragma once
// The tutorial's demonstration: a picture that bobs just above the control the current step teaches. The
// animator's integer "AniIndex" (1 for the first of `controls`) picks the control; the pointer shows while
// that control is shown and hides otherwise (index 0, out of range, or the control hidden). The pointer's
// rectangle is placed in its canvas from the bottom-left corner: give it anchors (0, 0) inside a parent that
// spans the whole canvas.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace _Brisel {

class StepPointer : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::SceneObject>> controls;
    engine::Ref<engine::SceneObject> pointer;
    // Canvas units between the control's top edge and the pointer's lowest point, and the height of the bob.
    float gap = 10.0f;
    float bobHeight = 14.0f;
    // Seconds of one bob up and down. [Limit: > 0] else the pointer stands still
    float bobSeconds = 0.8f;

protected:
    void LateFrameStep() override;

private:
    // The control the animator picks now, if it is shown.
    const engine::SceneObject* PickedControl() const;
};

}  // namespace _Brisel
