// The tutorial's pointer: above the control the animator's "AniIndex" picks, bobbing, hidden when there is
// nothing shown to point at.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "game/tutorial/StepPointer.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks where the tutorial's pointer stands and when it shows, driven by the animator integer
// "AniIndex". The constructor builds a canvas with two controls, the second switched off, and a
// canvas-wide object that carries both the animator and the component moving the pointer. The test
// sets the integer, runs a frame so that the component can react, then reads the pointer's active
// flag and rectangle. The index counts from one: 1 picks controls[0] and 2 picks controls[1].
class StepPointerTest : public testing_support::EngineTest {
protected:
    StepPointerTest() {
        engine::SceneObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        for (float x : {100.0f, 600.0f}) {
            engine::SceneObject& control = canvas.CreateChild("Control");
            auto& rect = control.AddComponent<engine::ScreenRect>();
            // With anchors and pivot in the corner, the local position is the control's lower
            // left: the first spans x 100 to 180 and y 50 to 90, and the second is centred at 600
            // + 40 = 640.
            rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
            rect.size = {80, 40};
            control.transform().SetLocalPosition({x, 50, 0});
            controls.push_back(&control);
        }
        controls[1]->SetActive(false);
        engine::SceneObject& demo = canvas.CreateChild("Demo");
        auto& whole = demo.AddComponent<engine::ScreenRect>();
        // Stretched over the whole canvas, so the pointer's offsets from this object's lower-left
        // corner are canvas coordinates as well.
        whole.anchorMin = {0, 0};
        whole.anchorMax = {1, 1};
        whole.size = {0, 0};
        animator = &demo.AddComponent<engine::Animator>();
        auto& step = demo.AddComponent<_Brisel::StepPointer>();
        engine::SceneObject& shown = demo.CreateChild("Pointer");
        pointer = &shown.AddComponent<engine::ScreenRect>();
        pointer->anchorMin = pointer->anchorMax = {0, 0};
        pointer->size = {30, 40};
        step.animator = animator;
        step.pointer = &shown;
        for (engine::SceneObject* control : controls)
            step.controls.emplace_back(control);
    }

    std::vector<engine::SceneObject*> controls;
    engine::Animator* animator = nullptr;
    engine::ScreenRect* pointer = nullptr;
};

TEST_F(StepPointerTest, ItBobsAboveThePickedControlWhileThatControlShows) {
    animator->SetInteger("AniIndex", 1);
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        ASSERT_TRUE(pointer->sceneObject().activeSelf());
        const engine::Rect at = pointer->canvasRect();
        EXPECT_FLOAT_EQ(at.center().x, 140.0f) << "centred over the control";
        lowest = std::min(lowest, at.min.y);
        highest = std::max(highest, at.min.y);
    }
    EXPECT_NEAR(lowest, 90.0f + 10.0f, 0.5f) << "the gap above the control's top edge";
    EXPECT_NEAR(highest - lowest, 14.0f, 0.5f) << "one bob in a second";

    for (int index : {2, 0, 3}) {
        animator->SetInteger("AniIndex", index);
        RunFrames(1);
        EXPECT_FALSE(pointer->sceneObject().activeSelf())
            << "index " << index << ": a hidden control, none, or past the list";
    }
    // The index that hid the pointer above now shows it, since only the control's active flag has
    // changed.
    controls[1]->SetActive(true);
    animator->SetInteger("AniIndex", 2);
    RunFrames(1);
    EXPECT_TRUE(pointer->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(pointer->canvasRect().center().x, 640.0f);
}

}  // namespace
