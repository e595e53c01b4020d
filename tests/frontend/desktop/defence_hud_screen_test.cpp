// The defence HUD drawn over the defence test level through the offscreen path: the status panels, the
// sidebar with the library's towers, the wave counter once the waves run, and the level around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/frontend/desktop/ShippedScreensFixture.h"

namespace {

using testing_support::ShippedScreensTest;
using Kind = engine::render::UiDraw::Kind;

// Each channel has to pass 0.8, so only near-white pixels count.
bool Bright(const engine::Color& c) {
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}
bool Light(const engine::Color& c) {
    return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f;
}
// Green has to lead both red and blue by more than 0.1: (0.3, 0.5, 0.2) passes, while a grey or
// white pixel fails at any brightness.
bool Grass(const engine::Color& c) {
    return c.g > c.r + 0.1f && c.g > c.b + 0.1f;
}
bool Gold(const engine::Color& c) {
    return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f;
}

class DefenceHudScreenTest : public ShippedScreensTest {
protected:
    // Compares whole strings, so a drawn "120" does not satisfy a search for "20".
    bool Shows(const std::string& text) const {
        const auto& texts = list.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(DefenceHudScreenTest, TheStatusPanelsSitOverTheLevelAndTheWaveCounterComesWithTheWaves) {
    Shoot("frames 2\nscene DefenceTest\nseconds 6\n");
    EXPECT_TRUE(Shows("BASE"));
    EXPECT_TRUE(Shows("100")) << "the bases' health and the currency";
    EXPECT_FALSE(Shows("WAVE")) << "no counter before the first wave";
    EXPECT_GT(Count(RectOf("/DefenceHud/BaseHealth/Value", Kind::Text), Bright), 50);
    // The second pair is a size, not a corner: the area runs from (300, 300) to (980, 600), 204000
    // pixels, of which about half must be green.
    EXPECT_GT(Count({{300, 300}, {680, 300}}, Grass), 100000) << "the level shows around the HUD";
    EXPECT_TRUE(Shows("START WAVES"));
    for (const char* price : {"20", "40", "50", "30", "120"})
        EXPECT_TRUE(Shows(price)) << "the price " << price;
    EXPECT_GT(Count(RectOf("/DefenceHud/Sidebar/Gun/Icon", Kind::Shape), Light), 1000) << "the gun's icon";

    // Every Shoot builds a new game, so the second script has to walk to the level again. The list
    // is emptied first so that no draw of the first picture can answer the checks below.
    list.Clear();
    Shoot("frames 2\nscene DefenceTest\nseconds 6\nclick DefenceHud/Sidebar/StartWaves\nseconds 3\n");
    EXPECT_FALSE(Shows("START WAVES"));
    EXPECT_TRUE(Shows("WAVE"));
    EXPECT_TRUE(Shows("2/3"));
    EXPECT_GT(Count(RectOf("/DefenceHud/Waves/Fill", Kind::Rect), Gold), 200) << "the wave's progress bar";
}

}  // namespace
