// The main-menu navigator and its pages: the page history and the back key, the currency labels, the
// special pages, the message window, the story mode and the links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/AppInfo.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Drives the navigator both by direct calls, as a button would, and by the Escape key. PressBack
// runs one frame, because the key takes effect when the menu reads the input.
class MainMenuTest : public testing_support::MenuTest {
protected:
    void PressBack() {
        engine().input().PressKey("Escape");
        RunFrames(1);
    }
};

TEST_F(MainMenuTest, StartsOnTheStartPageWithTheButtonSound) {
    OpenMenu();
    EXPECT_TRUE(Shown("Start"));
    EXPECT_FALSE(Shown("Main"));
    EXPECT_EQ(History(), Strings{"Start"});
    // Compares the whole list, so a second sound while the menu opens would fail too.
    EXPECT_EQ(Effects(), Strings{"button"});
}

TEST_F(MainMenuTest, BackKeyFromOptionsReturnsToTheMainPageWithTheBackSound) {
    OpenMenu();
    menu().ShowMainMenuScreen();
    menu().ShowOptionsMenu();
    EXPECT_EQ(History(), (Strings{"Start", "Main", "Options"}));
    // Removes the last history entry and shows the one before it, so "Options" goes and "Main"
    // returns. Quitting is left to the start page.
    PressBack();
    EXPECT_FALSE(Shown("Options"));
    EXPECT_TRUE(Shown("Main"));
    EXPECT_EQ(History(), (Strings{"Start", "Main"}));
    EXPECT_EQ(Effects().back(), "back");
    EXPECT_FALSE(engine().app().quitRequested());
}

TEST_F(MainMenuTest, BackKeyOnTheStartPageQuits) {
    OpenMenu();
    PressBack();
    EXPECT_TRUE(engine().app().quitRequested());
    EXPECT_TRUE(Shown("Start"));
}

TEST_F(MainMenuTest, BackWithOnlyTheCurrentPageStaysOnIt) {
    OpenMenu();
    // Calls Back directly and so bypasses the key handling, which is where quitting is decided.
    // With a single entry there is nothing to return to, and the history must not become empty.
    menu().Back();
    EXPECT_TRUE(Shown("Start"));
    EXPECT_EQ(History(), Strings{"Start"});
}

TEST_F(MainMenuTest, BackToAPagePopsDownToItsLatestEntryWithoutSound) {
    OpenMenu();
    menu().ShowMainMenuScreen();
    menu().ShowShopMenu();
    menu().ShowMainMenuScreen();
    menu().ShowShopMenu();
    const std::size_t sounds = Effects().size();
    // The history is Start, Main, Shop, Main, Shop. Popping stops at the nearest "Main", so just
    // the last "Shop" goes; stopping at the first one would leave two entries.
    menu().Back(&page("Main"));
    EXPECT_EQ(History(), (Strings{"Start", "Main", "Shop", "Main"}));
    EXPECT_TRUE(Shown("Main"));
    EXPECT_FALSE(Shown("Shop"));
    EXPECT_EQ(Effects().size(), sounds);
}

TEST_F(MainMenuTest, PagesShowTheProfilesCurrencies) {
    // Set before the menu opens, because a page writes its labels when it is shown.
    profile().SetSpinCurrency(3);
    profile().SetGemsCurrency(12);
    OpenMenu();
    EXPECT_EQ(Label("Menu/Start/Spins"), "SPINS:  3");
    menu().ShowMainMenuScreen();
    EXPECT_EQ(Label("Menu/Main/Coins"), std::to_string(profile().coinsCurrency()));
    EXPECT_EQ(Label("Menu/Main/Gems"), "12");
    // The navigator has no link to this page, so it is shown through its own method.
    page<Core::UI::ShowModeMenu>("Mode").Show();
    EXPECT_EQ(Label("Menu/Mode/Coins"), std::to_string(profile().coinsCurrency()));
}

TEST_F(MainMenuTest, APageWithoutCanvasShowsAndHidesItsObject) {
    OpenMenu();
    // Made by hand, because AddPage would give it a canvas. Without one the page falls back to
    // switching its whole object on and off.
    auto& object = scene().Find("Menu")->CreateChild("Plain");
    auto& plain = object.AddComponent<Core::UI::SimpleMainMenuPage>();
    plain.Hide();
    EXPECT_FALSE(object.activeSelf());
    plain.Show();
    EXPECT_TRUE(object.activeSelf());
}

TEST_F(MainMenuTest, TheShopAnimatesInAndOut) {
    OpenMenu();
    auto& animator = *scene().Find("Menu/Shop")->GetComponent<engine::Animator>();
    menu().ShowShopMenu();
    EXPECT_TRUE(animator.GetTrigger("ShowMenu"));
    // Nobody hides the shop directly: moving to another page must do it, and that sets the trigger
    // for the way out.
    menu().ShowMainMenuScreen();
    EXPECT_TRUE(animator.GetTrigger("HideMenu"));
}

TEST_F(MainMenuTest, TheMessageWindowWritesItsFourLabels) {
    OpenMenu();
    // The navigator shows the page and the window writes the texts, so both calls are needed.
    menu().OpenModelWindow();
    page<Core::UI::ModelWindowScripts>("Window").OpenModelWIndowWithInstrustion("Buy?", "For 10 gems", "YES",
                                                                                "NO");
    EXPECT_TRUE(Shown("Window"));
    EXPECT_EQ(Label("Menu/Window/Title"), "Buy?");
    EXPECT_EQ(Label("Menu/Window/Body"), "For 10 gems");
    EXPECT_EQ(Label("Menu/Window/Accept"), "YES");
    EXPECT_EQ(Label("Menu/Window/Decline"), "NO");
}

TEST_F(MainMenuTest, ModeMenuSoundsAfterTheChangeAndTheLoadingPageWithout) {
    OpenMenu();
    menu().ShowModeMenu();
    EXPECT_TRUE(Shown("ModeChoice"));
    // Counted after the mode page has made its sound, so any increase would come from the loading
    // page.
    const std::size_t sounds = Effects().size();
    menu().ShowLoadingMenu();
    EXPECT_TRUE(Shown("Loading"));
    EXPECT_EQ(Effects().size(), sounds);
}

TEST_F(MainMenuTest, StoryModeLoadsTheStorySceneThroughTheLoadingPage) {
    OpenMenu();
    menu().OpenStoryMode();
    EXPECT_TRUE(Shown("Loading"));
    // The loading page shows at once, and the scene change follows within this time.
    RunSeconds(0.5);
    EXPECT_EQ(engine().scenes().activeName(), "StoryMode");
}

TEST_F(MainMenuTest, AMissingPageIsReportedAndLeavesTheMenuAsItWas) {
    OpenMenu();
    // Stands for a page never assigned in the scene. The log has to name the empty field, and the
    // history must not gain an entry.
    menu().spinPage = nullptr;
    menu().OpenSpinPage();
    EXPECT_TRUE(Shown("Start"));
    EXPECT_EQ(History(), Strings{"Start"});
    EXPECT_TRUE(logs.Contains("spinPage"));
}

TEST_F(MainMenuTest, QuitGameQuitsAndLogs) {
    OpenMenu();
    menu().QuitGame();
    EXPECT_TRUE(engine().app().quitRequested());
    EXPECT_TRUE(logs.Contains("Quit"));
}

// Adds the app information before the menu opens and lets it run one frame, which completes the
// social links from their base and page name. Opened() lists every address handed to the platform,
// in order, so a test can compare a whole series of clicks.
class MenuLinksTest : public MainMenuTest {
protected:
    MenuLinksTest() {
        auto& info = scene().CreateObject("AppInfo").AddComponent<_Vantor::AppInfo>();
        info.PLAYSTORE_HOMEPAGE = "https://play.example/dev";
        info.APPSTORE_HOMEPAGE = "https://apps.example/dev";
        // The app information appends the page names to these at its first activation.
        info.FACEBOOK_LINK = "https://social.example/";
        info.FACEBOOK_ID = "vorthanix";
        info.TWITTER_LINK = "https://posts.example/";
        info.TWITTER_NAME = "vorthanix";
        info.YOUTUBE_PAGE_LINK = "https://video.example/vorthanix";
        info.INSTAGRAM_PAGE_LINK = "https://photos.example/vorthanix";
        RunFrames(1);
        OpenMenu();
    }
    Strings Opened() { return engine().app().openedAddresses(); }
};

TEST_F(MenuLinksTest, StoreLinksFollowThePlatformAndOpenNothingElsewhere) {
    const auto& info = *_Vantor::AppInfo::Instance();
    menu().RateApp();
    menu().ShowOtherGames();
    // The test platform is no phone, so neither call has a store to open and nothing is recorded.
    EXPECT_TRUE(Opened().empty());
    engine().app().SetPlatform(engine::Platform::Android);
    menu().RateApp();
    menu().ShowOtherGames();
    engine().app().SetPlatform(engine::Platform::IPhone);
    menu().RateApp();
    menu().ShowOtherGames();
    // Two entries for each phone platform, the rating link before the developer's page. The rating
    // links are read from the app information, since the fixture doesn't set them itself.
    EXPECT_EQ(Opened(), (Strings{info.PLAYSTORE_LINK, "https://play.example/dev", info.APPSTORE_LINK,
                                 "https://apps.example/dev"}));
}

TEST_F(MenuLinksTest, SocialPagesOpenOnEveryPlatform) {
    // No platform is set here: unlike the store links, these must open on the default one too.
    menu().OpenFacebookPage();
    menu().OpenTwitterPage();
    menu().OpenYoutubePage();
    menu().OpenInstagramPage();
    EXPECT_EQ(Opened(), (Strings{"https://social.example/vorthanix", "https://posts.example/vorthanix",
                                 "https://video.example/vorthanix", "https://photos.example/vorthanix"}));
}

}  // namespace
