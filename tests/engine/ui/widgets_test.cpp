// Toggles, sliders and dropdowns: their change events run for every change by the player or by code and
// for nothing else; values stay inside their range; the content names of the widgets' fields.
#include <gtest/gtest.h>

#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/PlayerClick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class WidgetTest : public testing_support::UiTest {};

// The toggle starts on, so the first click turns it off. Of the steps below only two send an
// event: that click (false) and SetIsOn(true).
TEST_F(WidgetTest, ToggleFlipsOnClickAndTellsEveryChange) {
    auto& toggle = Widget("PostProcessing", {0, 0}, {50, 50}).AddComponent<engine::Toggle>();
    std::vector<bool> told;
    toggle.onValueChanged.AddHandler(this, [&](bool on) { told.push_back(on); });

    ClickAt({25, 25});
    EXPECT_FALSE(toggle.isOn());
    toggle.SetIsOn(false);  // no change, no event
    toggle.SetIsOn(true);
    // Changes the value silently, which leaves the toggle off for the last check: a click that got
    // through would turn it on.
    toggle.SetIsOnWithoutNotify(false);
    toggle.interactable = false;
    ClickAt({25, 25});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

// The slider starts with the range 0 to 1, so 7 is told as 1 and -1 as 0. Handlers get the value
// after clamping, and setting 0.25 twice tells it once.
TEST_F(WidgetTest, SliderClampsRoundsAndTellsOnlyRealChanges) {
    auto& slider = Widget("Music", {100, 0}, {200, 20}).AddComponent<engine::Slider>();
    std::vector<float> told;
    slider.onValueChanged.AddHandler(this, [&](float v) { told.push_back(v); });

    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    slider.SetValue(7.0f);
    slider.SetValue(-1.0f);
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(told, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);

    slider.SetRange(10, 0);  // swapped into 0..10; the value stays
    EXPECT_FLOAT_EQ(slider.minValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider.maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    // 0.5 in the range 0 to 10 is 0.5 / 10 = 0.05 of the way.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.05f);

    // Switching to whole numbers rounds the value already held, not just later ones.
    slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);  // 0.5 rounds away from zero
    slider.SetValue(3.4f);
    // The handler is told the rounded 3, not the 3.4 that was passed in.
    EXPECT_EQ(told.back(), 3.0f);
}

TEST_F(WidgetTest, SliderFollowsThePressAndTheDrag) {
    auto& slider = Widget("Sensitivity", {100, 0}, {200, 20}).AddComponent<engine::Slider>();
    slider.SetRange(0, 10);
    std::vector<float> told;
    slider.onValueChanged.AddHandler(this, [&](float v) { told.push_back(v); });
    auto& input = engine().input();

    // The slider spans x 100 to 300, so the press is at (150 - 100) / 200 = 0.25, which is 2.5 in
    // the range 0 to 10. The press alone sets the value; no drag is needed.
    input.PointerDown(150, 10);  // a quarter along
    RunFrames(1);
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    // (250 - 100) / 200 = 0.75, so 7.5.
    input.PointerMove(250, 10);
    RunFrames(1);
    input.PointerMove(900, 10);  // past the end: the maximum
    RunFrames(1);
    // Released where the pointer already was, so no fourth event follows.
    input.PointerUp(900, 10);
    RunFrames(1);
    EXPECT_EQ(told, (std::vector<float>{2.5f, 7.5f, 10.0f}));
}

TEST_F(WidgetTest, DropdownUnfoldsChoosesAndFolds) {
    auto& dropdown = Widget("Quality", {100, 500}, {200, 40}).AddComponent<engine::Dropdown>();
    dropdown.options = {"Low", "Medium", "High"};
    int clicksBehind = 0;
    // Reaches up to y 400 and so overlaps the lowest option of the unfolded list. Its counter
    // shows whether a click meant for the dropdown leaks through.
    Widget("Behind", {0, 0}, {1280, 400}).AddComponent<engine::Button>().onClick.AddHandler(this, [&] {
        ++clicksBehind;
    });
    std::vector<int> told;
    dropdown.onValueChanged.AddHandler(this, [&](int i) { told.push_back(i); });

    ClickAt({150, 520});
    EXPECT_TRUE(dropdown.expanded());
    // Options hang below the dropdown, each as high as it is, and y grows upwards: option 2 starts
    // at 500 - 3 * 40 = 380.
    EXPECT_EQ(dropdown.OptionRect(2), (engine::Rect{{100, 380}, {200, 40}}));
    // y 390 lies in the option (380 to 420) and in Behind (up to 400), so the popup has to win.
    ClickAt({150, 390});  // on "High", over the button behind
    EXPECT_FALSE(dropdown.expanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(clicksBehind, 0);

    ClickAt({150, 520});
    ClickAt({900, 100});  // outside the options: folds, chooses nothing, clicks nothing behind
    EXPECT_FALSE(dropdown.expanded());
    EXPECT_EQ(clicksBehind, 0);
    // The same point as before. With the list folded, the click reaches the button.
    ClickAt({900, 100});
    EXPECT_EQ(clicksBehind, 1);

    // The value is 2, already the last option, so only SetValue(0) adds an event.
    dropdown.SetValue(9);  // clamped to the last option: no change
    dropdown.SetValue(0);
    EXPECT_EQ(told, (std::vector<int>{2, 0}));

    // The stored index may outlast its option: it was set to 2, two options are left, and value()
    // reads 1. Changes are measured against this reading, so setting 1 tells nothing.
    dropdown.SetValueWithoutNotify(2);
    dropdown.options.pop_back();  // the chosen option went away: the last one left reads as chosen
    EXPECT_EQ(dropdown.value(), 1);
    dropdown.SetValue(1);  // no change from what it reads
    EXPECT_EQ(told, (std::vector<int>{2, 0}));

    dropdown.options.clear();
    dropdown.SetValueWithoutNotify(1);
    // With no options there is nothing to choose, and -1 says so whatever was set.
    EXPECT_EQ(dropdown.value(), -1);
}

TEST_F(WidgetTest, FoldedWhenDisabledSoThePopupFreesThePointer) {
    auto& dropdown = Widget("Quality", {100, 500}, {200, 40}).AddComponent<engine::Dropdown>();
    dropdown.options = {"Low", "High"};
    int clicks = 0;
    Widget("Other", {0, 0}, {100, 100}).AddComponent<engine::Button>().onClick.AddHandler(this, [&] {
        ++clicks;
    });
    ClickAt({150, 520});
    ASSERT_TRUE(dropdown.expanded());
    // Folds at once, without a frame in between.
    dropdown.sceneObject().SetActive(false);
    EXPECT_FALSE(dropdown.expanded());
    // An open list swallows clicks outside it, as the test above shows, so this one arrives only
    // if the popup is really gone.
    ClickAt({50, 50});
    EXPECT_EQ(clicks, 1);
}

// Content refers to types and fields by these strings, so renaming one breaks the scenes and
// templates that use it. Each pair is looked up on a freshly made object.
TEST(WidgetRegistration, ContentNamesOfTheWidgetFields) {
    struct Case {
        const char* type;
        const char* field;
    };
    const Case cases[] = {
        {"Canvas", "referenceResolution"},
        {"ScreenRect", "anchorMin"},
        {"ScreenRect", "size"},
        {"Text", "text"},
        {"Text", "color"},
        {"Image", "picture"},
        {"Image", "fillAmount"},
        {"Button", "interactable"},
        {"Button", "onClick"},
        {"Button", "navigation"},
        {"Toggle", "isOn"},
        {"Toggle", "onValueChanged"},
        {"Slider", "value"},
        {"Slider", "maxValue"},
        {"Slider", "onValueChanged"},
        {"Dropdown", "options"},
        {"Dropdown", "value"},
        {"Dropdown", "onValueChanged"},
        {"LayoutGroup", "direction"},
        {"LayoutGroup", "spacing"},
    };
    auto& registry = engine::reflect::TypeRegistry::Get();
    EXPECT_TRUE(registry.Validate().empty());
    for (const Case& c : cases) {
        const engine::reflect::TypeInfo* type = registry.Find(c.type);
        // ASSERT, because `type` and its `create` are used right after; a missing one ends the
        // test instead of crashing it.
        ASSERT_NE(type, nullptr) << c.type;
        ASSERT_TRUE(type->create) << c.type;
        // The field lookup needs a live object, and `fromObject` turns it into the pointer that
        // FindField expects.
        auto made = type->create();
        EXPECT_TRUE(engine::reflect::FindField(*type, type->fromObject(*made), c.field))
            << c.type << "." << c.field;
    }
}

}  // namespace
