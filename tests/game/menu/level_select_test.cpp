// The level-selection pages: which levels are playable, the buttons' titles and stars, starting a level,
// the locked button, the spacer and the left/right navigation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/menu/MenuFixture.h"

namespace {

using TowerDefense::UI::LevelSelectButton;
using TowerDefense::UI::LevelSelectPage;

// Reads the level pages through the buttons they built and clicks them through their stored calls,
// so the template wiring is tested along with the page. The helpers take the common
// LevelSelectPage type and therefore serve all three lists.
class LevelSelectTest : public testing_support::MenuTest {
protected:
    LevelSelectPage& Story() { return page<TowerDefense::UI::LevelSelectScreen>("Story"); }
    LevelSelectPage& Hunting() { return page<TowerDefense::UI::LevelSelectHunting>("Hunting"); }
    LevelSelectPage& Defence() { return page<TowerDefense::UI::LevelSelectDefence>("Defence"); }
    // "P" for a playable button, "L" for a locked one, in list order.
    static std::string Kinds(const LevelSelectPage& p) {
        std::string kinds;
        // Relies on a copy keeping its template's name at the start. Any name without
        // "LevelButton" in front counts as locked.
        for (const auto& button : p.buttons())
            kinds += button->sceneObject().name().starts_with("LevelButton") ? 'P' : 'L';
        return kinds;
    }
    static LevelSelectButton& Button(const LevelSelectPage& p, std::size_t i) {
        return *p.buttons().at(i)->GetComponent<LevelSelectButton>();
    }
    static std::vector<std::string> Stars(const LevelSelectButton& button) {
        std::vector<std::string> pictures;
        for (const auto& star : button.stars)
            pictures.push_back(star->picture);
        return pictures;
    }
    // Half a second lets the loading page finish, so the caller can check the active scene right
    // after the click.
    void Click(const LevelSelectPage& p, std::size_t i) {
        p.buttons().at(i)->onClick.Invoke();
        RunSeconds(0.5);
    }
};

TEST_F(LevelSelectTest, AFreshProfileCanPlayOnlyTheFirstLevelOfEachList) {
    OpenMenu();
    EXPECT_EQ(Kinds(Story()), "PLLL");
    EXPECT_EQ(Kinds(Hunting()), "PL");
    EXPECT_EQ(Button(Story(), 0).titleDisplay->text, "Ember Vale");
    EXPECT_EQ(Button(Hunting(), 0).description->text, "First hunt");
}

TEST_F(LevelSelectTest, TheNextLevelUnlocksWithTwoStarsOnThePreviousOneWhenTheMenuIsBuiltAgain) {
    OpenMenu();
    // The best score is kept, so the cases go upwards.
    struct Case {
        int starsOnFirst;
        const char* kinds;
    };
    // One star on level 1 leaves level 2 locked and two open it. Three open no more than that,
    // because level 3 depends on the stars of level 2, which has none.
    for (const Case& c : {Case{1, "PLLL"}, Case{2, "PPLL"}, Case{3, "PPLL"}}) {
        SCOPED_TRACE(c.starsOnFirst);
        // Taken before the level is completed: the page on screen must keep these kinds until
        // OpenMenu builds a new one.
        const std::string before = Kinds(Story());
        profile().CompleteLevel("1", c.starsOnFirst);
        EXPECT_EQ(Kinds(Story()), before) << "the page is built once";
        OpenMenu();
        EXPECT_EQ(Kinds(Story()), c.kinds);
    }
}

TEST_F(LevelSelectTest, TheDefencePageUnlocksByItsOwnLevelsAndStartsTheirScenes) {
    profile().CompleteLevel("1", 3);
    OpenMenu();
    EXPECT_EQ(Kinds(Defence()), "PL") << "story progress unlocks no defence level";
    profile().CompleteLevel("101", 2);
    OpenMenu();
    EXPECT_EQ(Kinds(Defence()), "PP");
    EXPECT_EQ(Kinds(Story()), "PPLL");
    EXPECT_EQ(Stars(Button(Defence(), 0)), (std::vector<std::string>{"star-gold", "star-gold", "star-grey"}));
    // Position 1 is the level with id 102. The stored number is the id minus one, hence 101, while
    // the scene is that of the clicked level.
    Click(Defence(), 1);
    EXPECT_EQ(engine().settings().GetInt("LevelNumber", -1), 101);
    EXPECT_EQ(engine().scenes().activeName(), "Defence2");
}

TEST_F(LevelSelectTest, ButtonsShowTheStarsEarned) {
    profile().CompleteLevel("1", 3);
    // Level 3 has a star but level 2 has none. The second button must stay all grey, which shows
    // that stars are looked up by level and not handed out in order of completion.
    profile().CompleteLevel("3", 1);
    OpenMenu();
    EXPECT_EQ(Stars(Button(Story(), 0)), (std::vector<std::string>{"star-gold", "star-gold", "star-gold"}));
    EXPECT_EQ(Stars(Button(Story(), 1)), (std::vector<std::string>{"star-grey", "star-grey", "star-grey"}));
}

TEST_F(LevelSelectTest, ClickingLevelFourStoresThreeAndLoadsItsScene) {
    // Two stars on each level are just enough to open the next, so all four are playable.
    for (const char* id : {"1", "2", "3"})
        profile().CompleteLevel(id, 2);
    OpenMenu();
    ASSERT_EQ(Kinds(Story()), "PPPP");
    Click(Story(), 3);
    // The id "4" is stored as 3, the same minus-one rule as on the other pages.
    EXPECT_EQ(engine().settings().GetInt("LevelNumber", -1), 3);
    EXPECT_EQ(engine().scenes().activeName(), "Level4");
    EXPECT_EQ(Effects().back(), "button");
}

TEST_F(LevelSelectTest, ALockedButtonOnlyPlaysTheLockedSound) {
    OpenMenu();
    Click(Story(), 1);
    EXPECT_EQ(Effects().back(), "locked");
    // The key must not exist at all; a stored default would already mean that the handler went on
    // to start a level.
    EXPECT_FALSE(engine().settings().HasKey("LevelNumber"));
    EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
}

TEST_F(LevelSelectTest, AnIdThatIsNotADecimalNumberIsReportedAndStartsNothing) {
    // The first level is playable whatever its id, so the click does reach the conversion of the
    // id to a number.
    hunting->levels[0].id = "boar";
    hunting->OnAfterLoad();
    OpenMenu();
    Click(Hunting(), 0);
    EXPECT_TRUE(logs.Contains("\"boar\""));
    EXPECT_FALSE(engine().settings().HasKey("LevelNumber"));
    EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
}

TEST_F(LevelSelectTest, ButtonsAreScaledToOneAndTheSpacerStaysLast) {
    OpenMenu();
    EXPECT_EQ(Story().buttons()[0]->transform().localScale(), glm::vec3(1.0f));
    const auto& row = scene().Find("Menu/Story/Row")->children();
    // Four buttons and the spacer.
    EXPECT_EQ(row.size(), 5u);
    EXPECT_EQ(row.back()->name(), "Spacer");
}

// Neighbours must point at each other: the first button leads left to the back button, and the
// last has nothing on its right.
TEST_F(LevelSelectTest, ButtonsAreLinkedLeftAndRightFromTheBackButton) {
    OpenMenu();
    const auto& buttons = Story().buttons();
    const engine::Selectable* back = Story().backButton.get();
    EXPECT_EQ(buttons[0]->navigation.selectOnLeft.get(), back);
    EXPECT_EQ(buttons[0]->navigation.selectOnRight.get(), buttons[1].get());
    EXPECT_EQ(buttons[2]->navigation.selectOnLeft.get(), buttons[1].get());
    EXPECT_EQ(buttons[2]->navigation.selectOnRight.get(), buttons[3].get());
    EXPECT_EQ(buttons[3]->navigation.selectOnLeft.get(), buttons[2].get());
    EXPECT_EQ(buttons[3]->navigation.selectOnRight.get(), nullptr);
}

TEST_F(LevelSelectTest, AOneLevelListHasOnlyTheBackButtonBesideItAndAnEmptyListNoButtons) {
    // With one level the first button is also the last, so both end rules apply to it at once. The
    // story list is emptied to cover a page with nothing to link.
    hunting->levels.resize(1);
    hunting->OnAfterLoad();
    story->levels.clear();
    story->OnAfterLoad();
    OpenMenu();
    ASSERT_EQ(Hunting().buttons().size(), 1u);
    EXPECT_EQ(Hunting().buttons()[0]->navigation.selectOnLeft.get(), Hunting().backButton.get());
    EXPECT_EQ(Hunting().buttons()[0]->navigation.selectOnRight.get(), nullptr);
    EXPECT_TRUE(Story().buttons().empty());
}

TEST_F(LevelSelectTest, WithoutAProfileManagerThePageHasNoButtons) {
    // Destroyed before the menu is built, so the page meets the missing manager while it makes its
    // buttons. It must come up empty and not crash.
    engine::DestroyNow(profile().sceneObject());
    OpenMenu();
    EXPECT_TRUE(Story().buttons().empty());
}

}  // namespace
