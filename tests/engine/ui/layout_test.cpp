// Widget rectangles: anchors, pivot, offsets, the canvas's scaling to the screen and layout groups.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
using engine::Rect;
using engine::ScreenRect;

TEST(ScreenRectPlace, AnchorsPivotSizeAndOffset) {
    const Rect parent{{100, 50}, {400, 200}};
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, size, offset;
        Rect expected;
    };
    // Size is added to the span between the anchors, and the pivot point is placed at the same
    // fraction of that span, plus the offset. Centred: x = 100 + 200 - 20 = 280. Stretched, 20
    // narrower: the width is 400 - 20 = 380 around the middle at 300, so x = 300 - 190 = 110.
    const Case cases[] = {
        {"centred, own size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {40, 20},
         {0, 0},
         {{280, 140}, {40, 20}}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5}, {{110, 55}, {40, 20}}},
        {"top-right, pivot at its own top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {40, 20},
         {0, 0},
         {{460, 230}, {40, 20}}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, parent},
        {"stretched, 20 narrower", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {0, 0}, {{110, 50}, {380, 200}}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {{100, 50}, {400, 30}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenRect::Place(parent, c.anchorMin, c.anchorMax, c.pivot, c.size, c.offset), c.expected)
            << c.what;
}

class RectTest : public testing_support::UiTest {};

TEST_F(RectTest, NestedWidgetsAndTheCanvasScaleToTheScreen) {
    auto& panel = Widget("Panel", {100, 100}, {400, 300});
    auto& button = panel.CreateChild("Button");
    auto& rect = button.AddComponent<ScreenRect>();
    // Hung from the panel's top-right corner at (500, 400): the offset moves the pivot to (490,
    // 390), and taking off the size of 50 x 20 gives a lower-left corner of (440, 370).
    rect.anchorMin = rect.anchorMax = {1, 1};
    rect.pivot = {1, 1};
    rect.size = {50, 20};
    button.transform().SetLocalPosition({-10, -10, 0});

    EXPECT_EQ(canvas->rect(), (Rect{{0, 0}, {1280, 720}}));
    EXPECT_EQ(rect.canvasRect(), (Rect{{440, 370}, {50, 20}}));
    // The local rectangle is measured from the pivot; with the pivot at the top-right corner, all
    // of it lies at negative coordinates.
    EXPECT_EQ(rect.rect(), (Rect{{-50, -20}, {50, 20}}));

    engine().input().SetScreenSize({2560, 1440});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(rect.screenRect(), (Rect{{880, 740}, {100, 40}}));

    // A wider screen keeps the widgets' aspect and gives the canvas more room across.
    engine().input().SetScreenSize({1920, 720});
    // The width would allow 1920 / 1280 = 1.5, the height only 720 / 720 = 1, and the smaller one
    // wins.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(canvas->rect(), (Rect{{0, 0}, {1920, 720}}));
}

TEST_F(RectTest, TheMatchModeChoosesHowTheReferenceFollowsTheScreen) {
    struct Case {
        engine::ScreenMatchMode mode;
        float match;
        glm::vec2 screen;
        float scale;
    };
    using enum engine::ScreenMatchMode;
    // For 720 x 1280 the width ratio is 720 / 1280 = 0.5625 and the height ratio 1280 / 720 =
    // 1.7778. Matching halfway gives 1 because the blend is geometric, the root of their product;
    // a plain average would give 1.17.
    const Case cases[] = {
        {Expand, 0.0f, {720, 1280}, 0.5625f},  // an upright phone: the width limits
        {Expand, 0.0f, {2400, 1080}, 1.5f},    // a wide phone: the height limits
        {MatchWidthOrHeight, 0.0f, {720, 1280}, 0.5625f},
        {MatchWidthOrHeight, 1.0f, {720, 1280}, 1.7777778f},
        {MatchWidthOrHeight, 0.5f, {720, 1280}, 1.0f},   // the blend keeps the area
        {MatchWidthOrHeight, 7.0f, {2400, 1080}, 1.5f},  // out of range reads as the nearest end
        // Turned to the screen's shape: the 1280 x 720 reference is 720 x 1280 upright.
        {ExpandTurning, 0.0f, {720, 1280}, 1.0f},
        {ExpandTurning, 0.0f, {1080, 2400}, 1.5f},
        {ExpandTurning, 0.0f, {2400, 1080}, 1.5f},
        {ExpandTurning, 0.0f, {1024, 768}, 0.8f},
    };
    for (const Case& c : cases) {
        canvas->screenMatchMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        engine().input().SetScreenSize(c.screen);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " " << c.match;
        // The canvas is the screen measured in canvas units: 720 pixels at a scale of 0.5625 are
        // 1280 units across.
        EXPECT_NEAR(canvas->rect().size.x, c.screen.x / c.scale, 1e-2f);
    }
}

TEST_F(RectTest, LayoutGroupPlacesActiveChildrenInOrder) {
    auto& row = Widget("Row", {0, 0}, {1000, 100});
    auto& layout = row.AddComponent<engine::LayoutGroup>();
    layout.spacing = 10;
    layout.padding = 5;
    auto& a = Widget("A", {999, 999}, {100, 50}, &row);  // its own offset no longer counts
    auto& hidden = Widget("Hidden", {0, 0}, {100, 50}, &row);
    auto& b = Widget("B", {0, 0}, {200, 80}, &row);
    hidden.SetActive(false);

    // Along the row A starts after the padding of 5; across it, A is centred: (100 - 50) / 2 = 25.
    EXPECT_EQ(a.GetComponent<ScreenRect>()->canvasRect(), (Rect{{5, 25}, {100, 50}}));
    // The inactive widget takes up neither room nor spacing: 5 + 100 + 10 = 115.
    EXPECT_EQ(b.GetComponent<ScreenRect>()->canvasRect(), (Rect{{115, 10}, {200, 80}}));
    EXPECT_FLOAT_EQ(layout.contentLength(), 5 + 100 + 10 + 200 + 5);

    layout.direction = engine::LayoutDirection::Vertical;
    // Vertical order runs from the top down: y = 100 - 5 - 50 = 45, and x is centred at (1000 -
    // 100) / 2 = 450.
    EXPECT_EQ(a.GetComponent<ScreenRect>()->canvasRect(), (Rect{{450, 45}, {100, 50}}));
    // The column is longer than its parent. Children keep their size and run over the lower edge:
    // 45 - 10 - 80 = -45.
    EXPECT_EQ(b.GetComponent<ScreenRect>()->canvasRect(), (Rect{{400, -45}, {200, 80}}));

    // The group leaves the widget's own offset untouched, so switching it off brings back the
    // position A was created with.
    layout.SetEnabled(false);
    EXPECT_EQ(a.GetComponent<ScreenRect>()->canvasRect(), (Rect{{999, 999}, {100, 50}}));
}

TEST_F(RectTest, AGridHasAsManyFullColumnsAsFitAndOneOnANarrowScreen) {
    auto& grid = Widget("Grid", {0, 0}, {1000, 400});
    auto& layout = grid.AddComponent<engine::LayoutGroup>();
    layout.direction = engine::LayoutDirection::Grid;
    // The cell width is a minimum that grows to fill the row, while the height of 50 is fixed. The
    // widgets' own 80 x 80 does not count.
    layout.cellSize = {300, 50};
    layout.spacing = 20;
    layout.padding = 10;
    std::vector<ScreenRect*> cells;
    for (const char* name : {"A", "B", "C", "D", "Hidden", "E"})
        cells.push_back(Widget(name, {0, 0}, {80, 80}, &grid).GetComponent<ScreenRect>());
    // Hidden stands before E in the list, so E must move up to be the fifth cell.
    cells[4]->sceneObject().SetActive(false);
    struct Case {
        float width;
        int columns;
        Rect fifth;  // where E goes
    };
    // Three columns need 3 x 300 + 2 x 20 = 940 of the 980 units. They share the remaining width,
    // (980 - 40) / 3 = 313.3, so E starts at x = 10 + 313.3 + 20 = 343.3. With five columns the
    // cells are (2980 - 80) / 5 = 580 wide.
    const Case cases[] = {
        // 980 across: three cells of 313.3, E in the second row's middle.
        {1000, 3, {{343.33334f, 270}, {313.33334f, 50}}},
        // 580 across: two cells of at least 300 do not fit with their spacing: one full-width column.
        {600, 1, {{10, 60}, {580, 50}}},
        // Room for nine cells: no more columns than widgets.
        {3000, 5, {{2410, 340}, {580, 50}}},
    };
    for (const Case& c : cases) {
        grid.GetComponent<ScreenRect>()->size.x = c.width;
        EXPECT_EQ(layout.columns(), c.columns) << c.width;
        EXPECT_EQ(cells[5]->canvasRect(), c.fifth) << c.width;
        // The first cell stays in the top-left corner at any width: y = 400 - 10 - 50 = 340.
        EXPECT_EQ(cells[0]->canvasRect().min, glm::vec2(10, 340)) << c.width;
    }
    // Holds for the last width tried, 3000, where all five cells stand in one row.
    EXPECT_FLOAT_EQ(layout.contentLength(), 10 + 50 + 10);
}

}  // namespace
