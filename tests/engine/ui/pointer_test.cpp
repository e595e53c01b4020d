// The pointer reaching widgets: clicks as a player makes them, what blocks them, hover, drags, and the
// script-side click that says why it could not click.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/PlayerClick.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
using engine::Button;

// Records the pointer calls it gets, in order.
struct Recorder : engine::Component, engine::PointerHandler {
    std::vector<std::string> calls;
    // The mask that pointerEvents() hands to the engine. It starts with all four kinds; the drag
    // test narrows it to kPointerDrag so that its list holds no enter, down or click entries.
    std::uint32_t kinds =
        engine::kPointerEnterExit | engine::kPointerDownUp | engine::kPointerClick | engine::kPointerDrag;
    std::uint32_t pointerEvents() const override { return kinds; }
    void OnPointerEnter(const engine::PointerEvent&) override { calls.push_back("enter"); }
    void OnPointerExit(const engine::PointerEvent&) override { calls.push_back("exit"); }
    void OnPointerDown(const engine::PointerEvent&) override { calls.push_back("down"); }
    void OnPointerUp(const engine::PointerEvent&) override { calls.push_back("up"); }
    void OnPointerClick(const engine::PointerEvent&) override { calls.push_back("click"); }
    void OnBeginDrag(const engine::PointerEvent&) override { calls.push_back("begin drag"); }
    void OnDrag(const engine::PointerEvent& e) override {
        // Only the horizontal part of the delta is kept, cut to a whole number, so a move from x
        // 103 to 110 reads "drag 7".
        calls.push_back("drag " + std::to_string(int(e.delta.x)));
    }
    void OnEndDrag(const engine::PointerEvent&) override { calls.push_back("end drag"); }
};

class PointerTest : public testing_support::UiTest {
protected:
    // The handler keeps a reference to `clicks`, so the caller's counter has to outlive any click
    // that can still reach the button.
    Button& AddButton(engine::SceneObject& object, int& clicks) {
        auto& button = object.AddComponent<Button>();
        button.onClick.AddHandler(this, [&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(PointerTest, PressAndReleaseOverAButtonClicksItOnce) {
    int clicks = 0;
    auto& object = Widget("Play", {100, 100}, {200, 50});
    auto& button = AddButton(object, clicks);
    RunFrames(1);

    // Input calls are followed by a frame before anything is checked, because the engine hands the
    // pointer to widgets while a frame runs.
    engine().input().PointerDown(150, 120);
    RunFrames(1);
    EXPECT_TRUE(button.pressed());
    EXPECT_TRUE(button.hovered());
    EXPECT_EQ(clicks, 0);  // a click is a release
    // The release is at another point than the press but still inside the button (x 100 to 300, y
    // 100 to 150): a click needs the same widget, not the same spot.
    engine().input().PointerUp(160, 125);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.pressed());
    // Frames without new input must not repeat the click.
    RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

// Six attempts share one counter that is checked once at the end. Each hindrance is undone before
// the next is set up, so no attempt fails because of an earlier one.
TEST_F(PointerTest, WhatKeepsAClickFromTheButton) {
    int clicks = 0;
    auto& object = Widget("Play", {100, 100}, {200, 50});
    auto& button = AddButton(object, clicks);
    // Covers 500 to 700 both ways, which puts the point (600, 600) used below in its middle.
    Widget("Other", {500, 500}, {200, 200});
    RunFrames(1);

    // Pressed on it, released over another widget.
    engine().input().PointerDown(150, 120);
    RunFrames(1);
    engine().input().PointerUp(600, 600);
    RunFrames(1);
    // Pressed elsewhere, released on it.
    engine().input().PointerDown(600, 600);
    RunFrames(1);
    engine().input().PointerUp(150, 120);
    RunFrames(1);
    // Not interactable, hidden canvas, inactive object, just outside its edge.
    button.interactable = false;
    ClickAt({150, 120});
    button.interactable = true;
    canvas->SetEnabled(false);
    ClickAt({150, 120});
    canvas->SetEnabled(true);
    object.SetActive(false);
    ClickAt({150, 120});
    object.SetActive(true);
    // The right edge is at 100 + 200 = 300, so this misses by one unit.
    ClickAt({301, 120});
    EXPECT_EQ(clicks, 0);

    // The corner farthest from the origin: 100 + 200 and 100 + 50. That it clicks also shows that
    // the undone hindrances left the button working, so the zero above was not down to a dead
    // button.
    ClickAt({300, 150});  // edges count
    EXPECT_EQ(clicks, 1);
}

// Both buttons contain (100, 100): Under spans 0 to 400 and Over, made after it on the same
// canvas, 50 to 150. The later one has to win, and the loser must not be clicked as well.
TEST_F(PointerTest, TheTopmostWidgetTakesTheClickAndLabelsPassItToTheirButton) {
    int under = 0, over = 0, onTop = 0;
    AddButton(Widget("Under", {0, 0}, {400, 400}), under);
    auto& overObject = Widget("Over", {50, 50}, {100, 100});
    AddButton(overObject, over);
    // The label has no Button of its own, so a click that lands on it has to be passed up to its
    // parent, Over.
    auto& label = overObject.CreateChild("Label");
    label.AddComponent<engine::ScreenRect>().size = {50, 20};
    label.AddComponent<engine::Text>().text = "GO";
    RunFrames(1);

    ClickAt({100, 100});  // on the label, inside Over, inside Under
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // Outside Over, which ends at 150, but still inside Under.
    ClickAt({300, 300});
    EXPECT_EQ(under, 1);

    // A canvas of a higher order lies over the first, even where its widget comes earlier.
    auto& top = scene().CreateObject("Popup Canvas");
    top.AddComponent<engine::Canvas>().sortOrder = 5;
    AddButton(Widget("Cover", {0, 0}, {1280, 720}, &top), onTop);
    RunFrames(1);
    // The same point as the first click. Now Cover takes it, and `over` stays at the 1 it already
    // had.
    ClickAt({100, 100});
    EXPECT_EQ(onTop, 1);
    EXPECT_EQ(over, 1);

    // A graphic that is no pointer target lets the pointer through.
    top.FindChild("Cover")->GetComponent<engine::Image>()->pointerTarget = false;
    // Cover is still active and still has its Button; only its image stopped being a target. That
    // is enough for the click to fall through to Over, whose count goes from 1 to 2.
    ClickAt({100, 100});
    EXPECT_EQ(over, 2);
}

// Inner is a child of Outer and shares its corner, so the pointer can be over both, over Outer
// alone, or over neither. The lists are compared whole, so a repeated or extra call fails the test
// too.
TEST_F(PointerTest, HoverEntersAndExitsParentsAndChildren) {
    auto& outer = Widget("Outer", {0, 0}, {400, 400});
    auto& outerRecorder = outer.AddComponent<Recorder>();
    auto& inner = Widget("Inner", {0, 0}, {100, 100}, &outer);
    auto& innerRecorder = inner.AddComponent<Recorder>();
    auto& events = engine::PointerEvents::Of(engine());

    // Inside Inner (0 to 100) and therefore inside Outer: child and parent each get one enter.
    engine().input().PointerMove(50, 50);
    RunFrames(1);
    EXPECT_TRUE(events.pointerOverUi());
    EXPECT_EQ(outerRecorder.calls, (std::vector<std::string>{"enter"}));
    EXPECT_EQ(innerRecorder.calls, (std::vector<std::string>{"enter"}));

    // Leaving the child for bare parent area is an exit for Inner only. Outer must get neither an
    // exit nor a second enter.
    engine().input().PointerMove(300, 300);  // still inside Outer
    RunFrames(1);
    EXPECT_EQ(outerRecorder.calls, (std::vector<std::string>{"enter"}));
    EXPECT_EQ(innerRecorder.calls, (std::vector<std::string>{"enter", "exit"}));

    engine().input().PointerMove(900, 300);
    RunFrames(1);
    EXPECT_FALSE(events.pointerOverUi());
    EXPECT_EQ(outerRecorder.calls, (std::vector<std::string>{"enter", "exit"}));
}

// Traces one drag along x: press at 100, then moves to 103, 110 and 130. Deltas count from the
// previous pointer position, not from the press, so the entries are 110 - 103 = 7 and 130 - 110 =
// 20.
TEST_F(PointerTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
    auto& recorder = Widget("Knob", {0, 0}, {400, 400}).AddComponent<Recorder>();
    recorder.kinds = engine::kPointerDrag;
    auto& input = engine().input();
    input.PointerDown(100, 100);
    RunFrames(1);
    // Three units from the press: nothing is recorded yet.
    input.PointerMove(103, 100);  // under the threshold
    RunFrames(1);
    // This move passes the threshold and brings both the begin and the first drag call in the same
    // frame.
    input.PointerMove(110, 100);
    RunFrames(1);
    input.PointerMove(130, 100);
    RunFrames(1);
    // The jump to the release point adds no drag entry; the list goes straight from "drag 20" to
    // "end drag".
    input.PointerUp(500, 500);  // a drag may end outside
    RunFrames(1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin drag", "drag 7", "drag 20", "end drag"}));
}

TEST_F(PointerTest, FingersClickLikeTheMouse) {
    int clicks = 0;
    AddButton(Widget("Play", {100, 100}, {200, 50}), clicks);
    // The finger goes down and up before any frame runs, so a tap that fits between two frames
    // must still count, and count once over the three frames that follow.
    engine().input().TouchDown(0, 150, 120);
    engine().input().TouchUp(0, 150, 120);
    RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, FaultyClickHandlerIsLoggedAndTheGameGoesOn) {
    auto& button = Widget("Broken", {100, 100}, {200, 50}).AddComponent<Button>();
    // The exception must stop at the event: the frame goes on and the message ends up in the log.
    button.onClick.AddHandler(this, [] { throw std::runtime_error("boom"); });
    ClickAt({150, 120});
    EXPECT_TRUE(logs.Contains("boom"));
    // True although the handler throws again: the result tells whether the click reached the
    // button, not whether its handler succeeded.
    EXPECT_TRUE(engine::ClickAsPlayer(button.sceneObject()));
    RunFrames(1);
}

// ClickAsPlayer is given an object instead of a point, and has to refuse in the same situations in
// which a player could not click, naming the obstacle by its path in the scene.
TEST_F(PointerTest, ScriptClickRunsTheButtonOrSaysWhyNot) {
    int clicks = 0;
    auto& object = Widget("Play", {100, 100}, {200, 50});
    auto& button = AddButton(object, clicks);
    auto& label = object.CreateChild("Label");
    auto& plain = Widget("Plain", {0, 0}, {10, 10});
    // Made straight in the scene, so it has a Button but no canvas above it.
    auto& loose = scene().CreateObject("Loose");
    loose.AddComponent<Button>();
    auto& cover = Widget("Cover", {0, 0}, {1280, 720});
    // Cover fills the whole canvas above Play, so it stays inactive until the case that needs it.
    cover.SetActive(false);
    auto& image = *object.GetComponent<engine::Image>();

    EXPECT_TRUE(engine::ClickAsPlayer(label));  // a label inside the button clicks the button
    EXPECT_EQ(clicks, 1);

    struct Case {
        engine::SceneObject& object;
        // `set` brings about the obstacle and `undo` takes it away. The cases work on the same
        // objects, so one left in place would change the reason the next case gets.
        std::function<void()> set, undo;
        std::string reason;
    };
    const Case cases[] = {
        {object, [&] { object.SetActive(false); }, [&] { object.SetActive(true); },
         "'/Canvas/Play' is inactive"},
        {object, [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); },
         "'/Canvas/Play' is on the hidden canvas '/Canvas'"},
        {object, [&] { button.interactable = false; }, [&] { button.interactable = true; },
         "'/Canvas/Play' has a Button that is not interactable"},
        {object, [&] { button.SetEnabled(false); }, [&] { button.SetEnabled(true); },
         "'/Canvas/Play' has no button or other widget that takes clicks"},
        {object, [&] { cover.SetActive(true); }, [&] { cover.SetActive(false); },
         "'/Canvas/Play' is covered by '/Canvas/Cover'"},
        {object, [&] { image.pointerTarget = false; }, [&] { image.pointerTarget = true; },
         "'/Canvas/Play' cannot be hit: nothing there is a pointer target"},
        {plain, [] {}, [] {}, "'/Canvas/Plain' has no button or other widget that takes clicks"},
        {loose, [] {}, [] {}, "'/Loose' is on no canvas"},
    };
    for (const Case& c : cases) {
        c.set();
        const engine::ClickResult result = engine::ClickAsPlayer(c.object);
        // These checks are EXPECT and not ASSERT, so a failed case still reaches its `undo`.
        EXPECT_FALSE(result.clicked) << c.reason;
        EXPECT_EQ(result.reason, c.reason);
        c.undo();
    }
    // The eight refusals ran no handler: the count is still the 1 from the label. The click that
    // follows succeeds only if the cases restored what they changed.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine::ClickAsPlayer(object));
    EXPECT_EQ(clicks, 2);
}

}  // namespace

namespace {

// A button with a canvas of its own (to sort it over its neighbours) keeps its place: it covers only its
// own rectangle, not the screen.
TEST_F(PointerTest, ANestedCanvasSortsItsWidgetButKeepsItsPlace) {
    int left = 0, right = 0;
    AddButton(Widget("Left", {100, 100}, {200, 80}), left);
    auto& rightObject = Widget("Right", {700, 100}, {200, 80});
    rightObject.AddComponent<engine::Canvas>().sortOrder = 11;
    AddButton(rightObject, right);
    RunFrames(1);

    // Checked after a frame has run, so the layout had its chance to move the rectangle.
    EXPECT_EQ(rightObject.GetComponent<engine::ScreenRect>()->canvasRect().min, glm::vec2(700, 100));
    // Left lies at x 100 to 300, away from Right. Were the nested canvas stretched over the
    // screen, its higher order would make it cover Left and this click would be refused.
    EXPECT_TRUE(engine::ClickAsPlayer(*canvasObject->FindChild("Left")));
    ClickAt({750, 120});
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

}  // namespace
