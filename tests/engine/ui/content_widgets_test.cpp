// Widgets as the content files give them: a menu scene read from JSON whose button, slider and dropdown
// work for a player, with the designer's stored calls bound by name.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/content/ContentFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/PlayerClick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

const char* const kMenu = R"({"objects": [
  {"name": "Shop", "id": "shop",
   "components": [{"type": "Animator", "states": ["Hidden", "Shown"],
                   "transitions": [{"from": "Hidden", "to": "Shown", "parameter": "ShowMenu",
                                    "condition": "Trigger"}]}]},
  {"name": "Canvas",
   "components": [{"type": "Canvas", "referenceResolution": [640, 360]}],
   "children": [
     {"name": "ShopButton", "position": [20, 20, 0],
      "components": [
        {"type": "ScreenRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [100, 40]},
        {"type": "Image", "color": "#336699FF"},
        {"type": "Button", "onClick": [{"target": "shop", "component": "Animator", "op": "SetTrigger",
                                        "arg": "ShowMenu"}]}],
      "children": [{"name": "Label", "components": [{"type": "Text", "text": "SHOP", "pointerTarget": false}]}]},
     {"name": "Music",
      "components": [
        {"type": "ScreenRect", "size": [200, 20]}, {"type": "Image"},
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 3}]},
     {"name": "Quality", "active": true,
      "components": [
        {"type": "ScreenRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [150, 30]},
        {"type": "Image"},
        {"type": "Dropdown", "options": ["Low", "Medium", "High"], "value": 1}]}
   ]}
]})";

class ContentWidgetTest : public testing_support::EngineTest {
protected:
    ContentWidgetTest() {
        const auto root = dataFolder() / "content";
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "scenes/Menu.json") << kMenu;
        engine::content::UseContentFolder(engine(), std::make_shared<engine::content::ContentFolder>(root));
        EXPECT_TRUE(engine().scenes().LoadNow("Menu"));
        RunFrames(1);
    }
    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* found = scene().Find(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
};

TEST_F(ContentWidgetTest, ButtonClickRunsTheStoredCall) {
    auto& shop = *Find("/Shop").GetComponent<engine::Animator>();
    EXPECT_EQ(Find("/Canvas/ShopButton/Label").GetComponent<engine::Text>()->text, "SHOP");

    // 1280 x 720 screen over a 640 x 360 reference: everything twice as large; the button is at (40, 40).
    engine().input().PointerDown(60, 60);
    engine().input().PointerUp(60, 60);
    RunFrames(3);
    EXPECT_EQ(shop.currentState(), "Shown");

    EXPECT_TRUE(engine::ClickAsPlayer(Find("/Canvas/ShopButton/Label")));
    EXPECT_TRUE(shop.GetTrigger("ShowMenu"));  // set again; no transition from Shown uses it
}

TEST_F(ContentWidgetTest, ContentValuesAreBroughtIntoRangeAndWidgetsAnswerThePointer) {
    auto& music = *Find("/Canvas/Music").GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(music.value(), 1.0f);  // 3 is past the end of 0..1
    auto& quality = *Find("/Canvas/Quality").GetComponent<engine::Dropdown>();
    EXPECT_EQ(quality.value(), 1);

    // The slider sits centred: 400 px wide on screen from x = 440. A press a quarter along sets 0.25.
    engine().input().PointerDown(540, 360);
    engine().input().PointerUp(540, 360);
    RunFrames(2);
    EXPECT_FLOAT_EQ(music.value(), 0.25f);

    // The dropdown hangs from the top-right corner: 300 x 60 px; its third option is the third row below.
    engine().input().PointerDown(1200, 700);
    engine().input().PointerUp(1200, 700);
    RunFrames(2);
    ASSERT_TRUE(quality.expanded());
    const glm::vec2 high = quality.OptionRect(2).center();
    engine().input().PointerDown(high.x, high.y);
    engine().input().PointerUp(high.x, high.y);
    RunFrames(2);
    EXPECT_EQ(quality.value(), 2);
    EXPECT_FALSE(quality.expanded());
}

}  // namespace
