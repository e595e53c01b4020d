/*
 * Records canvases into a draw list and checks the interface draws in it: their rectangles,
 * colours, texts and order. The tests build widgets under a canvas, change them or feed pointer
 * input, then call Record and pick out draws by object path. Input takes effect only after a frame
 * has run, while changed widget fields show up in the next recording. The order of the list is the
 * order on the screen, so later entries cover earlier ones.
 */
#include <gtest/gtest.h>

#include "engine/render/FrameRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetDraw.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::render::UiDraw;

// A widget the renderer has never heard of: a health bar whose filled part is a control-style look and
// which marks its owner's spot over everything else of the canvas.
class HealthBar : public engine::Widget {
public:
    float health = 0.25f;
    // The layer, not the order in which components were added, places this after the Image of the
    // same object.
    Layer layer() const override { return Layer::Control; }
    void Draw(engine::WidgetDrawContext& context) const override {
        const engine::Rect& rect = context.rect();
        // The filled part starts at the left edge: at health 0.25 a bar 200 wide gets a rectangle
        // 50 wide.
        context.AddRect({rect.min, {rect.size.x * health, rect.size.y}}, context.Look({1, 0, 0, 1}));
        // Asks for DrawOverlay to be called once the canvas's other widgets are drawn; without
        // this request the overlay would not follow them.
        context.DrawOverOthers(*this);
    }
    // Text sizes are in canvas units, so the size is multiplied by the canvas scale to get pixels.
    void DrawOverlay(engine::WidgetDrawContext& context) const override {
        context.AddText(context.rect(), engine::Color::White(), "!", 10 * context.scale(),
                        engine::TextAlignment::Center);
    }
};

class CanvasDrawTest : public testing_support::UiTest {
protected:
    const engine::render::DrawList& Record() {
        recorder.Record(engine(), list);
        return list;
    }
    // The draws made for the object at `path`.
    std::vector<UiDraw> DrawsOf(const std::string& path) const {
        // Returns copies in drawing order, so a result stays valid after the next Record refills
        // the list.
        std::vector<UiDraw> found;
        for (const UiDraw& draw : list.ui)
            if (draw.object == path) found.push_back(draw);
        return found;
    }

    engine::render::FrameRecorder recorder;
    engine::render::DrawList list;
};

TEST_F(CanvasDrawTest, TextsAndImagesAreScaledFromTheReferenceResolutionToTheScreen) {
    // Half the reference size in both directions, so each position, size and font size below is
    // halved: x 100 becomes 50, width 400 becomes 200 and font size 48 becomes 24.
    engine().input().SetScreenSize({640, 360});
    engine::SceneObject& label = Widget("Title", {100, 500}, {400, 80});
    label.GetComponent<engine::Image>()->color = {0, 0, 1, 1};
    auto& text = label.AddComponent<engine::Text>();
    text.text = "VORTHANIX";
    text.fontSize = 48;
    text.alignment = engine::TextAlignment::Left;
    Record();
    const auto draws = DrawsOf("/Canvas/Title");
    // One object gives two draws, its image first and its text over it.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, UiDraw::Kind::Rect);
    EXPECT_EQ(draws[0].rect, (engine::Rect{{50, 250}, {200, 40}}));
    EXPECT_EQ(draws[1].kind, UiDraw::Kind::Text);
    EXPECT_EQ(draws[1].text, "VORTHANIX");
    EXPECT_FLOAT_EQ(draws[1].pixelSize, 24);
    EXPECT_EQ(draws[1].alignment, engine::TextAlignment::Left);
    EXPECT_EQ(list.texts(), std::vector<std::string>{"VORTHANIX"});
}

TEST_F(CanvasDrawTest, FilledImagesShowTheirFilledPartFromTheLeft) {
    auto& bar = *Widget("Bar", {0, 0}, {200, 20}).GetComponent<engine::Image>();
    // The fill is held between 0 and 1: 0.5 of 200 gives 100, 2 gives the full 200, and -1 gives
    // nothing to draw.
    for (const auto& [fill, width] : std::vector<std::pair<float, float>>{{0.5f, 100}, {2, 200}, {-1, 0}}) {
        bar.fillAmount = fill;
        Record();
        const auto draws = DrawsOf("/Canvas/Bar");
        if (width == 0) {
            EXPECT_TRUE(draws.empty()) << "an empty bar draws nothing";
            continue;
        }
        ASSERT_EQ(draws.size(), 1u) << fill;
        EXPECT_FLOAT_EQ(draws[0].rect.size.x, width) << fill;
        EXPECT_FLOAT_EQ(draws[0].rect.min.x, 0) << fill;
    }
}

TEST_F(CanvasDrawTest, NamedPicturesAreDrawnAsTheirShapeInTheirLook) {
    auto& image = *Widget("Star", {100, 100}, {120, 100}).GetComponent<engine::Image>();
    image.color = {1, 1, 1, 0.5f};
    struct Case {
        const char* picture;
        UiDraw::Kind kind;
        engine::Color color;
    };
    // The picture's own colour is multiplied by the image's, alpha included: star-empty ends at
    // 0.375 because its own 0.75 is halved. Names without a known look, such as star-plaid, fall
    // back to a plain rectangle in the image's colour.
    const Case cases[] = {
        {"star-gold", UiDraw::Kind::Shape, {1.0f, 0.78f, 0.15f, 0.5f}},
        {"star-empty", UiDraw::Kind::Shape, {0.3f, 0.3f, 0.34f, 0.375f}},
        {"circle", UiDraw::Kind::Shape, {1, 1, 1, 0.5f}},
        {"rect-red", UiDraw::Kind::Rect, {0.9f, 0.2f, 0.15f, 0.5f}},
        {"hero-portrait", UiDraw::Kind::Rect, {1, 1, 1, 0.5f}},
        {"star-plaid", UiDraw::Kind::Rect, {1, 1, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        image.picture = c.picture;
        Record();
        const auto draws = DrawsOf("/Canvas/Star");
        ASSERT_EQ(draws.size(), 1u) << c.picture;
        EXPECT_EQ(draws[0].kind, c.kind) << c.picture;
        EXPECT_EQ(draws[0].color, c.color) << c.picture;
        // Only shapes carry triangles; a rectangle is fully described by its rect.
        if (c.kind != UiDraw::Kind::Shape) continue;
        ASSERT_FALSE(draws[0].triangles.empty()) << c.picture;
        EXPECT_EQ(draws[0].triangles.size() % 3, 0u);
        // Fitted inside the rectangle, keeping its proportions: 100 high, so 100 wide at most.
        for (const glm::vec2 corner : draws[0].triangles) {
            // The widget is 120 wide and 100 high, so the shape gets a centred square of side 100
            // that starts at x = 100 + (120 - 100) / 2 = 110.
            EXPECT_TRUE(engine::Rect({{110, 100}, {100, 100}}).Contains(corner))
                << c.picture << " " << corner.x << " " << corner.y;
        }
    }
}

TEST_F(CanvasDrawTest, CanvasesDrawInSortOrderAndHiddenOnesAndObjectsNotAtAll) {
    Widget("Back", {0, 0}, {10, 10});
    engine::SceneObject& overObject = scene().CreateObject("Over");
    overObject.AddComponent<engine::Canvas>().sortOrder = 5;
    Widget("Front", {0, 0}, {10, 10}, &overObject);
    // Created after the top canvas, drawn before it.
    engine::SceneObject& under = scene().CreateObject("Under");
    under.AddComponent<engine::Canvas>().sortOrder = -1;
    Widget("Bottom", {0, 0}, {10, 10}, &under);
    // An inactive object must leave no entry at all, which the exact comparison of the order below
    // also proves.
    Widget("Gone", {0, 0}, {10, 10}).SetActive(false);
    Record();
    std::vector<std::string> order;
    for (const UiDraw& draw : list.ui)
        order.push_back(draw.object);
    EXPECT_EQ(order, (std::vector<std::string>{"/Under/Bottom", "/Canvas/Back", "/Over/Front"}));
    canvas->SetEnabled(false);
    Record();
    EXPECT_TRUE(DrawsOf("/Canvas/Back").empty());
}

TEST_F(CanvasDrawTest, ButtonsLookHoveredPressedAndDisabled) {
    engine::SceneObject& object = Widget("Play", {100, 100}, {200, 80});
    object.GetComponent<engine::Image>()->color = {0.5f, 0.5f, 0.5f, 1};
    auto& button = object.AddComponent<engine::Button>();
    // Records anew on each call, so it shows the button's state at that moment; at(0) throws if
    // the button drew nothing.
    auto colour = [&] {
        Record();
        return DrawsOf("/Canvas/Play").at(0).color;
    };
    const engine::Color normal = colour();
    EXPECT_EQ(normal, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // The centre of the button: 100 + 200 / 2 across and 100 + 80 / 2 down. The frame that follows
    // lets the button notice the pointer.
    engine().input().PointerMove(200, 140);
    RunFrames(1);
    ASSERT_TRUE(button.hovered());
    EXPECT_GT(colour().r, normal.r);
    engine().input().PointerDown(200, 140);
    RunFrames(1);
    ASSERT_TRUE(button.pressed());
    EXPECT_LT(colour().r, normal.r);
    // Released first, so that the disabled look is not mixed with the pressed one.
    engine().input().PointerUp(200, 140);
    RunFrames(1);
    button.interactable = false;
    EXPECT_LT(colour().a, normal.a);
}

TEST_F(CanvasDrawTest, AnUnfoldedDropdownShowsEveryOptionOverLaterWidgets) {
    engine::SceneObject& object = Widget("Quality", {100, 400}, {200, 40});
    auto& dropdown = object.AddComponent<engine::Dropdown>();
    dropdown.options = {"Low", "Medium", "High"};
    dropdown.SetValue(1);
    // Created after the dropdown, so in plain creation order it would cover the unfolded options.
    Widget("Later", {100, 300}, {200, 40});
    RunFrames(1);
    Record();
    EXPECT_EQ(list.texts(), std::vector<std::string>{"Medium"});
    dropdown.Expand();
    Record();
    // The first Medium is the closed control's caption; the three options follow in their own
    // order.
    EXPECT_EQ(list.texts(), (std::vector<std::string>{"Medium", "Low", "Medium", "High"}));
    EXPECT_EQ(list.ui.back().object, "/Canvas/Quality") << "the options come after the later widget";
    EXPECT_EQ(list.ui.back().rect, dropdown.OptionRect(2));
}

TEST_F(CanvasDrawTest, AWidgetTypeOfItsOwnDrawsThroughTheRendererInItsPlace) {
    engine::SceneObject& object = Widget("Dragon", {0, 0}, {200, 20});
    // Added before the image, drawn after it: controls go over their object's graphics.
    auto& bar = object.AddComponent<HealthBar>();
    object.GetComponent<engine::Image>()->color = {0, 0, 1, 1};
    Widget("Later", {0, 100}, {50, 50});
    Record();
    // The four draws are the image, the bar's filled part, the later widget's image and the bar's
    // overlay.
    ASSERT_EQ(list.ui.size(), 4u);
    EXPECT_EQ(list.ui[0].color, (engine::Color{0, 0, 1, 1})) << "the image first";
    EXPECT_EQ(list.ui[1].object, "/Canvas/Dragon");
    EXPECT_EQ(list.ui[1].rect, (engine::Rect{{0, 0}, {50, 20}}));
    EXPECT_EQ(list.ui[1].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(list.ui[2].object, "/Canvas/Later");
    EXPECT_EQ(list.ui[3].text, "!") << "the overlay after every other widget of the canvas";
    EXPECT_EQ(list.ui[3].object, "/Canvas/Dragon");

    // Disabling the bar removes its filled part and its overlay together, leaving the image's
    // draw.
    bar.SetEnabled(false);
    Record();
    EXPECT_EQ(DrawsOf("/Canvas/Dragon").size(), 1u) << "a disabled widget draws nothing";
}

}  // namespace
