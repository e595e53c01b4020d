// The defence end screen: stars from the home bases' health, the result message, progress recorded on a
// win and a loss alike, the next-level button and the scene changes of its buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/defence/hud/control/GameUI.h"
#include "game/defence/hud/status/EndGameScreen.h"
#include "tests/game/defence/hud/DefenceHudFixture.h"

namespace {

using TowerDefense::UI::EndGameScreen;

// Plays defence levels to a win or a loss and checks what the end screen then shows, plays,
// records and loads. The fixture's constructor hands over a `hud` function that builds a fully
// wired screen into a scene. A test calls Play, then Win or Lose, and reads the outcome through
// small helpers or from the profile. The profile outlasts the scenes within a test, so a later
// Play meets the stars of an earlier one. After a button method the tests run one frame before
// they read the active scene's name.
constexpr engine::Color kWin{0, 1, 0, 1};
constexpr engine::Color kLose{1, 0, 0, 1};

// The table fixes the bands: all the health gives three stars, half or more gives two, anything
// above zero gives one. Zero, a negative rest and a rest above the maximum give none. 0 of 0
// divides to NaN, for which ordered comparisons are false, so it must end at none as well.
TEST(DefenceScore, StarsFollowTheShareOfHealthLeft) {
    struct Case {
        float remaining, maximum;
        int stars;
    };
    for (const Case& c : std::vector<Case>{{100, 100, 3},
                                           {99.99995f, 100, 3},  // within float tolerance of all
                                           {95, 100, 2},         // above 90 % but not all: still two
                                           {99.9f, 100, 2},
                                           {90, 100, 2},
                                           {60, 100, 2},
                                           {50, 100, 2},
                                           {49, 100, 1},
                                           {0.5f, 100, 1},
                                           {0, 100, 0},
                                           {-5, 100, 0},
                                           {101, 100, 0},  // more than the maximum: not a share of it
                                           {0, 0, 0}}) {   // no health at all: not a number
        // The row's numbers go into the failure text, as all rows share one EXPECT line.
        SCOPED_TRACE(testing::Message() << c.remaining << " of " << c.maximum);
        EXPECT_EQ(EndGameScreen::ScoreOf(c.remaining, c.maximum), c.stars);
    }
}

class EndGameScreenTest : public defence_hud_test::DefenceHudTest {
protected:
    // The function is stored here and runs when a scene is built. It captures `this`, so the clips
    // and `withGameUI` are read at that moment and not at construction.
    EndGameScreenTest() {
        hud = [this](engine::Scene& s) {
            engine::SceneObject& object = s.CreateObject("EndScreen");
            auto& screen = object.AddComponent<EndGameScreen>();
            screen.endGameCanvas = &object.AddComponent<engine::Canvas>();
            screen.audioSource = &object.AddComponent<engine::SoundPlayer>();
            // The fixture owns both clips; the screen gets plain pointers to them.
            screen.victorySound = victory.get();
            screen.defeatSound = defeat.get();
            screen.endGameMessageText = &object.CreateChild("Message").AddComponent<engine::Text>();
            auto& stars = object.CreateChild("Score").AddComponent<TowerDefense::UI::ScorePanel>();
            stars.achievedStarSprite = "star-gold";
            for (int i = 0; i < 3; ++i) {
                stars.starImages.emplace_back(&stars.sceneObject()
                                                   .CreateChild("Star" + std::to_string(i))
                                                   .AddComponent<engine::Image>());
                // A star starts with a picture other than the achieved one, so StarsShown can tell
                // which images the panel has changed.
                stars.starImages.back()->picture = "star-empty";
            }
            screen.scorePanel = &stars;
            screen.background = &object.AddComponent<engine::Image>();
            screen.winBackgroundColor = kWin;
            screen.loseBackgroundColor = kLose;
            screen.nextLevelButton = &object.CreateChild("NextLevel").AddComponent<engine::Canvas>();
            if (withGameUI) s.CreateObject("Camera").AddComponent<TowerDefense::UI::HUD::GameUI>();
        };
    }

    // Looked up again on each call because Play replaces the scene and with it the screen. The
    // result of Find is dereferenced unchecked, so a scene with an "EndScreen" must be loaded.
    EndGameScreen& screen() { return *scene().Find("EndScreen")->GetComponent<EndGameScreen>(); }
    bool Open() { return screen().endGameCanvas->enabled(); }
    std::string Message() { return scene().Find("EndScreen/Message")->GetComponent<engine::Text>()->text; }
    // Counts by picture: each comparison adds 0 or 1 to the sum.
    int StarsShown() {
        int shown = 0;
        for (const auto& image : screen().scorePanel->starImages)
            shown += image->picture == "star-gold";
        return shown;
    }
    // The button can be hidden by its object or by its canvas, so it counts as shown when both are
    // on.
    bool NextLevelShown() {
        engine::SceneObject& button = *scene().Find("EndScreen/NextLevel");
        return button.activeSelf() && button.GetComponent<engine::Canvas>()->enabled();
    }
    // The clip names in the order played. Comparing the whole list also catches a sound that is
    // played twice.
    std::vector<std::string> Sounds() {
        std::vector<std::string> clips;
        for (const auto& play : screen().audioSource->played())
            clips.push_back(play.clip);
        return clips;
    }
    // Each base keeps `share` of its 50.
    void LeaveHealth(float share) {
        // Both bases get the same share: 0.6 leaves 30 + 30 of 100, which is worth two stars.
        for (int i = 0; i < 2; ++i)
            base(i).configuration.SetHealth(50 * share);
    }

    // Set it before Play; the scene builder reads it once, while the scene is made.
    bool withGameUI = false;
    std::unique_ptr<engine::AudioClip> victory = engine::AudioClip::Tone("victory", 1.5f);
    std::unique_ptr<engine::AudioClip> defeat = engine::AudioClip::Tone("defeat", 1.5f);
};

TEST_F(EndGameScreenTest, TheScreenStaysClosedWithNoNextLevelUntilTheOutcome) {
    Play("Level1");
    EXPECT_FALSE(Open());
    EXPECT_FALSE(NextLevelShown());
    EXPECT_EQ(Message(), "");
}

// A level goes by three names here: the scene "Level1", the profile id "1" and the title, which
// the message prints in capitals.
TEST_F(EndGameScreenTest, AWinWithFullBasesNamesTheLevelScoresThreeStarsAndUnlocksTheNext) {
    Play("Level1");
    Win();
    EXPECT_TRUE(Open());
    EXPECT_EQ(Message(), "EMBER VALE COMPLETE!");
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(profile().GetStarsForLevel("1"), 3);
    EXPECT_TRUE(NextLevelShown());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"victory"});
    EXPECT_EQ(screen().background->color, kWin);

    screen().GoToNextLevel();
    RunFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Level2");
}

TEST_F(EndGameScreenTest, TheStarsRecordedFollowTheHealthLeftAndTheBestIsKept) {
    struct Case {
        float share;
        int shown, recorded;
    };
    // The order matters: the better result comes first. The second play keeps 15 + 15 of 100 and
    // shows one star, while the record stays at two.
    for (const Case& c : std::vector<Case>{{0.6f, 2, 2}, {0.3f, 1, 2}}) {
        SCOPED_TRACE(c.share);
        Play("Level2");
        LeaveHealth(c.share);
        Win();
        EXPECT_EQ(StarsShown(), c.shown);
        EXPECT_EQ(profile().GetStarsForLevel("2"), c.recorded);
        EXPECT_TRUE(profile().IsLevelCompleted("2"));
    }
}

TEST_F(EndGameScreenTest, ALossIsRecordedWithNoStarsAndKeepsTheStarsEarnedBefore) {
    Play("Level2");
    Lose();
    EXPECT_EQ(Message(), "ASH PEAKS FAILED!");
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_FALSE(NextLevelShown());
    // Completed means played to an outcome: a loss sets it too, with zero stars.
    EXPECT_TRUE(profile().IsLevelCompleted("2"));
    EXPECT_EQ(profile().GetStarsForLevel("2"), 0);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"defeat"});
    EXPECT_EQ(screen().background->color, kLose);

    // A win with untouched bases records three stars, and the loss after it must not lower them.
    Play("Level1");
    Win();
    Play("Level1");
    Lose();
    EXPECT_EQ(profile().GetStarsForLevel("1"), 3);
}

TEST_F(EndGameScreenTest, ASceneOutsideTheStoryListIsNamedByItselfAndRecordsNothing) {
    Play("Sandbox");
    Win();
    EXPECT_EQ(Message(), "SANDBOX COMPLETE!");
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_FALSE(NextLevelShown());
    for (const char* id : {"1", "2", "3"})
        EXPECT_FALSE(profile().IsLevelCompleted(id));
    // Called directly although the button is hidden: with no next level the call must leave the
    // scene as it is.
    screen().GoToNextLevel();
    RunFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Sandbox");
}

TEST_F(EndGameScreenTest, TheLastLevelOffersNoNextLevel) {
    Play("Level3");
    Win();
    EXPECT_EQ(profile().GetStarsForLevel("3"), 3);
    EXPECT_FALSE(NextLevelShown());
}

TEST_F(EndGameScreenTest, TheButtonsRestartTheLevelOrGoToTheMenu) {
    Play("Level2");
    Win();
    screen().RestartLevel();
    RunFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Level2");
    // The restarted scene has a newly built screen, closed until the next outcome.
    EXPECT_FALSE(Open());
    screen().GoToMainMenu();
    RunFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
}

TEST_F(EndGameScreenTest, TheOpenScreenHoldsTheHudOverAndLetsItGoWhenItGoes) {
    using TowerDefense::UI::HUD::GameUI;
    // Must precede Play, or the scene gets no game UI to hold.
    withGameUI = true;
    Play("Level1");
    Lose();
    EXPECT_EQ(GameUI::instance()->state(), GameUI::State::GameOver);
    EXPECT_EQ(engine().time().timeScale(), 0);
    // Destroying the open screen has to release the game-over state and set the time scale from 0
    // back to 1. The scale belongs to the engine, so a scale left at 0 would hold up whatever runs
    // next.
    engine::DestroyNow(screen().sceneObject());
    EXPECT_EQ(GameUI::instance()->state(), GameUI::State::Normal);
    EXPECT_EQ(engine().time().timeScale(), 1);
}

}  // namespace
