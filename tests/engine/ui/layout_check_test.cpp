// The layout check on small screens built for the purpose: one laid out well, and one fault of each kind.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/FontMetrics.h"

namespace {

using engine::Color;
using engine::LayoutProblem;

// Gives each test a dark panel over the whole 1280 x 720 canvas, to which the tests add their
// widgets; problem paths therefore begin with /Canvas/Panel. Check can be called again after any
// change to widgets or screen size, without running frames.
class LayoutCheckTest : public testing_support::UiTest {
protected:
    LayoutCheckTest() {
        auto& panel = Widget("Panel", {0, 0}, {1280, 720});
        // An opaque, dark, known colour behind the texts; the contrast case below picks a text
        // colour close to it.
        panel.GetComponent<engine::Image>()->color = {0.1f, 0.1f, 0.15f, 1.0f};
        this->panel = &panel;
    }

    // Adds the text to an object that already has its rectangle and returns it, so that a test can
    // adjust it further. The default of 28 units still gives 28 x 0.5625 = 15.75 px on a 720 x
    // 1280 screen, above the 14 px limit.
    engine::Text& Label(engine::SceneObject& on, const std::string& words, float fontSize = 28) {
        auto& text = on.AddComponent<engine::Text>();
        text.text = words;
        text.fontSize = fontSize;
        return text;
    }

    // The button's name doubles as its caption, so a long name also makes a wide text. The label
    // is a child object, and problems with the words are reported under its path, not the
    // button's.
    engine::SceneObject& ButtonAt(const std::string& name, glm::vec2 min, glm::vec2 size) {
        auto& button = Widget(name, min, size, panel);
        button.AddComponent<engine::Button>();
        button.GetComponent<engine::Image>()->color = {0.2f, 0.4f, 0.8f, 1.0f};
        auto& label = button.CreateChild("Label");
        auto& rect = label.AddComponent<engine::ScreenRect>();
        // Anchored to both corners with no extra size, the label covers exactly the button's
        // rectangle.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.size = {0, 0};
        Label(label, name);
        return button;
    }

    std::vector<LayoutProblem> Check() { return engine::CheckCanvasLayout(*canvas, metrics); }

    // Puts one problem on each line, for failure messages and for tests that search all problems
    // at once.
    static std::string Listed(const std::vector<LayoutProblem>& problems) {
        std::string out;
        for (const auto& p : problems)
            out += p.objectPath + ": " + p.what + "\n";
        return out;
    }

    testing_support::FontMetrics metrics;
    engine::SceneObject* panel = nullptr;
};

TEST_F(LayoutCheckTest, AWellLaidScreenPassesOnEveryShape) {
    ButtonAt("Play", {540, 400}, {200, 80});
    ButtonAt("Quit", {540, 280}, {200, 80});
    auto& title = Widget("Title", {340, 560}, {600, 100}, panel);
    title.GetComponent<engine::Image>()->SetEnabled(false);
    Label(title, "CHOOSE YOUR DRAGON", 48);
    // The canvas scales by 1, 0.5625 and 1.5 on these screens, so sizes in pixels change while the
    // layout in canvas units stays the same.
    for (glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{720, 1280}, glm::vec2{2400, 1080}}) {
        engine().input().SetScreenSize(screen);
        const auto problems = Check();
        EXPECT_TRUE(problems.empty()) << screen.x << "x" << screen.y << "\n" << Listed(problems);
    }
}

TEST_F(LayoutCheckTest, AClippedLabelIsNamedWithItsSize) {
    // Several short words in a low button: they can wrap between words, but the lines do not fit
    // into 40 units of height. That is reported as clipping, and only once.
    auto& play = ButtonAt("Play", {540, 400}, {200, 40});
    play.GetComponentInChildren<engine::Text>()->text = "PLAY THE WHOLE STORY FROM ITS BEGINNING";
    const auto problems = Check();
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_EQ(problems[0].objectPath, "/Canvas/Panel/Play/Label");
    EXPECT_NE(problems[0].what.find("is clipped"), std::string::npos) << problems[0].what;
    EXPECT_NE(problems[0].what.find("200 x 40 px"), std::string::npos) << problems[0].what;
}

TEST_F(LayoutCheckTest, AWordTooWideForItsRectangleBreaksInside) {
    // A single word has no space to wrap at, and 120 units leave just 10 for each of its 12
    // letters at font size 28.
    auto& stat = Widget("Stat", {100, 100}, {120, 80}, panel);
    Label(stat, "MAGICDEFENSE");
    const auto problems = Check();
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_NE(problems[0].what.find("breaks inside the word \"MAGICDEFENSE\""), std::string::npos)
        << problems[0].what;
}

TEST_F(LayoutCheckTest, OverlappingButtonsAreNamedBoth) {
    ButtonAt("Previous", {100, 300}, {200, 80});
    // Previous covers x 100 to 300 and y 300 to 380; Next starts at (250, 320), so they share 50 x
    // 60 units. Far begins at x 800 and must not be named.
    ButtonAt("Next", {250, 320}, {200, 80});
    ButtonAt("Far", {800, 300}, {200, 80});
    const auto problems = Check();
    // The second button also hides the first one's label.
    ASSERT_EQ(problems.size(), 2u) << Listed(problems);
    // The later button is the one reported, and the earlier one is named in its message.
    EXPECT_EQ(problems[0].objectPath, "/Canvas/Panel/Next");
    EXPECT_NE(problems[0].what.find("overlaps the interactive widget /Canvas/Panel/Previous"),
              std::string::npos)
        << problems[0].what;
    EXPECT_EQ(problems[1].objectPath, "/Canvas/Panel/Previous/Label");
    // A button switched off is not in the way.
    panel->FindChild("Next")->SetActive(false);
    EXPECT_TRUE(Check().empty());
}

TEST_F(LayoutCheckTest, ACaptionUnderAnotherWidgetsButtonIsFound) {
    ButtonAt("Up", {20, 300}, {80, 80});
    // Up reaches to x 100 and the caption starts at x 60, so the first 40 units of the caption are
    // covered.
    auto& caption = Widget("Caption", {60, 320}, {200, 40}, panel);
    caption.GetComponent<engine::Image>()->SetEnabled(false);
    // Left alignment puts the word at the covered end here, and later keeps it away from the right
    // end.
    Label(caption, "HEALTH").alignment = engine::TextAlignment::Left;
    const auto problems = Check();
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_EQ(problems[0].objectPath, "/Canvas/Panel/Caption");
    EXPECT_NE(problems[0].what.find("covered by the interactive widget /Canvas/Panel/Up"), std::string::npos)
        << problems[0].what;
    // Moved clear of the arrow, the caption is fine; its empty right part may lie under other widgets.
    caption.transform().SetLocalPosition({110, 320, 0});
    // Go covers x 230 to 310, the last 80 units of the moved caption, while the word ends before
    // that. The check must therefore measure the drawn text, not its whole rectangle.
    ButtonAt("Go", {230, 300}, {80, 80});
    EXPECT_TRUE(Check().empty()) << Listed(Check());
}

TEST_F(LayoutCheckTest, OffScreenTinyAndFaintTextsAreFound) {
    struct Case {
        const char* name;
        glm::vec2 min;
        float fontSize;
        Color color;
        glm::vec2 screen;
        const char* found;
    };
    // Each case breaks one rule only. The first rectangle runs from x 1200 to 1400 on a screen
    // 1280 wide; the last text colour differs from the panel's by just 0.05 in each channel.
    const Case cases[] = {
        {"CutAtTheEdge", {1200, 300}, 28, Color::White(), {1280, 720}, "lies outside the 1280 x 720 screen"},
        // 24 canvas units are 13.5 pixels on an upright phone.
        {"Small", {100, 300}, 24, Color::White(), {720, 1280}, "is 13.5 px high, under 14 px"},
        {"Faint", {100, 300}, 28, {0.15f, 0.15f, 0.2f, 1}, {1280, 720}, "has a contrast of"},
    };
    for (const Case& c : cases) {
        auto& widget = Widget(c.name, c.min, {200, 80}, panel);
        widget.GetComponent<engine::Image>()->SetEnabled(false);
        Label(widget, "GO", c.fontSize).color = c.color;
        // Set in each round, because the upright size from the "Small" case would otherwise carry
        // over to the next.
        engine().input().SetScreenSize(c.screen);
        const auto problems = Check();
        ASSERT_EQ(problems.size(), 1u) << c.name << "\n" << Listed(problems);
        EXPECT_NE(problems[0].what.find(c.found), std::string::npos) << c.name << ": " << problems[0].what;
        // Inactive widgets are not checked, so each round sees its own fault alone and can demand
        // exactly one problem.
        widget.SetActive(false);
    }
}

TEST_F(LayoutCheckTest, ADropdownsChoiceAndUnfoldedOptionsAreMeasured) {
    auto& quality = Widget("Quality", {500, 400}, {240, 50}, panel);
    quality.GetComponent<engine::Image>()->color = {0.23f, 0.23f, 0.23f, 1.0f};
    auto& dropdown = quality.AddComponent<engine::Dropdown>();
    dropdown.options = {"LOW", "MEDIUM", "HIGH"};
    // Index 1 shows "MEDIUM". The dropdown is never opened in this test, so problems found with
    // its other options come from measuring where they would unfold.
    dropdown.SetValueWithoutNotify(1);
    EXPECT_TRUE(Check().empty()) << Listed(Check());

    struct Case {
        const char* why;
        glm::vec2 min;
        glm::vec2 size;
        float fontSize;
        glm::vec2 screen;
        const char* found;
    };
    // On the upright screen 20 units become 20 x 0.5625 = 11.25 px, hence "is 11". In the last
    // case only 60 units remain below the dropdown for three options, and the third falls off the
    // screen.
    const Case cases[] = {
        {"a choice too wide",
         {500, 400},
         {100, 50},
         26,
         {1280, 720},
         "text \"MEDIUM\" breaks inside the word"},
        {"too small upright", {500, 400}, {240, 50}, 20, {720, 1280}, "text \"LOW\" is 11"},
        {"options below the screen", {500, 60}, {240, 50}, 26, {1280, 720}, "option \"HIGH\" lies outside"},
    };
    for (const Case& c : cases) {
        quality.transform().SetLocalPosition({c.min.x, c.min.y, 0});
        quality.GetComponent<engine::ScreenRect>()->size = c.size;
        dropdown.fontSize = c.fontSize;
        engine().input().SetScreenSize(c.screen);
        // Searched as one text rather than counted, since one fault can yield several problems: at
        // 11.25 px each of the options is too small.
        const std::string found = Listed(Check());
        EXPECT_NE(found.find(c.found), std::string::npos) << c.why << "\n" << found;
        // Options are reported under the dropdown's own path.
        EXPECT_NE(found.find("/Canvas/Panel/Quality: "), std::string::npos) << c.why << "\n" << found;
    }
}

}  // namespace
