// The end-of-level screen: message, stars, progress, sounds, tint, the next-level button, the coin reward
// and the scene changes of its buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManagerNew.h"
#include "game/level/MyEndGameScreen.h"
#include "tests/game/level/ProfileFixture.h"

namespace {

// Two clearly different tints, so the background colour alone tells which outcome the screen has
// shown.
constexpr engine::Color kWin{0, 1, 0, 1};
constexpr engine::Color kLose{1, 0, 0, 1};

// Plays small levels to their outcome and looks at what the end screen then shows, records, pays
// and loads. Play stores the chosen story number, loads a registered scene, which BuildLevel
// fills, and takes some stars; the test then calls Win or Lose on the level, and the screen reacts
// to that. The helpers look the objects up in the current scene on each call, so they stay valid
// when a test plays several levels. The star set, the sounds and the counter of openings belong to
// the fixture and carry over from one level to the next.
class EndScreenTest : public testing_support::ProfileTest {
protected:
    EndScreenTest() {
        // The builder runs again on each load, so each Play starts with new objects. "Sandbox" is
        // a loadable scene that the story list does not contain.
        for (const char* level : {"Level1", "Level2", "Level3", "Sandbox"})
            engine().scenes().Register(level, [this](engine::Scene& s) { BuildLevel(s); });
        engine().scenes().Register("MainMenu", [](engine::Scene& s) { s.CreateObject("Menu"); });
    }

    // A level with its state machine, `stars` stars and the end screen with its closed panel.
    void BuildLevel(engine::Scene& s) {
        s.CreateObject("LevelManager").AddComponent<LevelManagerNew>();
        // The count is read when the scene is built, so a test that wants another number must set
        // `stars` before Play.
        for (int i = 0; i < stars; ++i)
            s.CreateObject("Star" + std::to_string(i)).AddComponent<Star>().RuntimeSet = &starSet;
        auto& screenObject = s.CreateObject("EndScreen");
        auto& screen = screenObject.AddComponent<MyEndGameScreen>();
        auto& panel = screenObject.CreateChild("Panel");
        // The panel starts closed, so finding it active later means that the screen opened it.
        panel.SetActive(false);
        screen.EndGameScreen = &panel;
        screen.StarSet = &starSet;
        screen.victorySound = victory.get();
        screen.defeatSound = defeat.get();
        screen.audioSource = &screenObject.AddComponent<engine::SoundPlayer>();
        screen.endGameMessageText = &panel.CreateChild("Message").AddComponent<engine::Text>();
        auto& scorePanel = panel.CreateChild("Score").AddComponent<TowerDefense::UI::ScorePanel>();
        scorePanel.achievedStarSprite = "star-gold";
        for (int i = 0; i < 3; ++i) {
            auto& image = scorePanel.sceneObject().CreateChild("StarImage" + std::to_string(i));
            scorePanel.starImages.emplace_back(&image.AddComponent<engine::Image>());
            // All slots start grey, so a gold picture can only come from the screen.
            scorePanel.starImages.back()->picture = "star-grey";
        }
        screen.scorePanel = &scorePanel;
        screen.background = &panel.AddComponent<engine::Image>();
        screen.winBackgroundColor = kWin;
        screen.loseBackgroundColor = kLose;
        screen.nextLevelButton = &panel.CreateChild("NextLevel").AddComponent<engine::Canvas>();
        screen.RewardedCoins = &panel.CreateChild("Reward").AddComponent<engine::Text>();
        // The counter is not reset between levels; it adds up all openings within one test.
        screen.OnEndGameScreenOpen.AddHandler(this, [this] { ++opened; });
    }

    // Plays `scene` with `storyNumber` chosen in level selection (0 for the first level) and takes `taken`
    // of its stars.
    void Play(const std::string& sceneName, int storyNumber = 0, int taken = 0) {
        // The story number is a zero-based index into the level list: 1 stands for level "2" and 2
        // for level "3".
        engine().settings().SetInt("LevelNumber", storyNumber);
        // A failed load ends just this function, not the test that called it.
        ASSERT_TRUE(engine().scenes().LoadNow(sceneName));
        // The stars join their set and the level starts before any star is taken.
        RunFrames(1);
        // Taking a star means deactivating its object, which removes it from starSet; what remains
        // in the set is what the player missed.
        for (int i = 0; i < taken; ++i)
            scene().Find("Star" + std::to_string(i))->SetActive(false);
    }
    LevelManagerNew& level() { return *LevelManagerNew::instance(); }
    MyEndGameScreen& screen() { return *scene().Find("EndScreen")->GetComponent<MyEndGameScreen>(); }
    engine::SceneObject& Panel(const std::string& path = "") {
        // An empty path gives the panel itself and "Message" gives "EndScreen/Panel/Message". The
        // result is dereferenced unchecked, so the current scene must be one made by BuildLevel.
        return *scene().Find("EndScreen/Panel" + (path.empty() ? "" : "/" + path));
    }
    std::string Message() { return Panel("Message").GetComponent<engine::Text>()->text; }
    std::vector<std::string> StarPictures() {
        std::vector<std::string> pictures;
        for (const auto& image : Panel("Score").GetComponent<TowerDefense::UI::ScorePanel>()->starImages)
            pictures.push_back(image->picture);
        return pictures;
    }
    // The button can be hidden through its object or through its canvas, so both must be on for it
    // to count as shown.
    bool NextLevelShown() {
        auto& button = Panel("NextLevel");
        return button.activeSelf() && button.GetComponent<engine::Canvas>()->enabled();
    }
    std::vector<std::string> Sounds() {
        std::vector<std::string> clips;
        // The sound player is built anew with each level, so the list holds just the sounds of the
        // level being played.
        for (const auto& play : scene().Find("EndScreen")->GetComponent<engine::SoundPlayer>()->played())
            clips.push_back(play.clip);
        return clips;
    }

    int stars = 3;
    int opened = 0;
    StarsRuntimeSet starSet;
    // The fixture owns the clips and the screens borrow them by raw pointer, so they remain usable
    // across scene loads.
    std::unique_ptr<engine::AudioClip> victory = engine::AudioClip::Tone("victory", 1.5f);
    std::unique_ptr<engine::AudioClip> defeat = engine::AudioClip::Tone("defeat", 1.5f);
};

TEST_F(EndScreenTest, ThePanelStaysClosedAndTheNextLevelButtonHiddenUntilTheOutcome) {
    Play("Level1");
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_FALSE(NextLevelShown());
    EXPECT_EQ(opened, 0);
}

TEST_F(EndScreenTest, VictoryWithEveryStarNamesTheLevelRecordsThreeStarsAndOffersTheNextLevel) {
    Play("Level1", 0, 3);
    // With no stars left in the set the score is a full three, which is also what brings up the
    // next-level button.
    level().Win();
    EXPECT_TRUE(Panel().activeSelf());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Message(), "EMBER VALE COMPLETE!");
    EXPECT_EQ(StarPictures(), (std::vector<std::string>{"star-gold", "star-gold", "star-gold"}));
    EXPECT_EQ(profile().GetStarsForLevel("1"), 3);
    EXPECT_TRUE(NextLevelShown());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"victory"});
    EXPECT_EQ(Panel().GetComponent<engine::Image>()->color, kWin);
}

TEST_F(EndScreenTest, FewerThanThreeStarsRecordWhatWasTakenAndHideTheNextLevel) {
    // The order matters: the run with two stars comes first, so the run with none shows that a
    // worse result does not overwrite the record.
    for (int taken : {2, 0}) {
        SCOPED_TRACE(taken);
        Play("Level2", 1, taken);
        level().Win();
        std::vector<std::string> expected(3, "star-grey");
        // Gold stars fill the slots from the left: two taken gives gold, gold, grey.
        for (int i = 0; i < taken; ++i)
            expected[static_cast<std::size_t>(i)] = "star-gold";
        EXPECT_EQ(StarPictures(), expected);
        EXPECT_EQ(profile().GetStarsForLevel("2"), 2);  // the best stays
        EXPECT_FALSE(NextLevelShown());
    }
}

TEST_F(EndScreenTest, TheLastLevelOfTheListOffersNoNextLevel) {
    Play("Level3", 2, 3);
    level().Win();
    EXPECT_EQ(profile().GetStarsForLevel("3"), 3);
    EXPECT_FALSE(NextLevelShown());
    // The button is hidden, but its action is called all the same and must not leave the level
    // when the list has no further entry.
    screen().GoToNextLevel();
    RunFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Level3");
}

TEST_F(EndScreenTest, TheRecordedLevelIsTheOneChosenInLevelSelection) {
    // The scene is Level1 but the chosen index is 2, so the stars go to level "3" and level "1"
    // stays unplayed.
    Play("Level1", 2, 3);
    level().Win();
    EXPECT_EQ(profile().GetStarsForLevel("3"), 3);
    EXPECT_FALSE(profile().IsLevelCompleted("1"));
}

TEST_F(EndScreenTest, ALevelWithMoreThanThreeStarsScoresNoLessThanZero) {
    // Four stars are left and none is taken; counting the missed ones down from three would give 3
    // - 4 = -1, which must end up as 0.
    stars = 4;
    Play("Level1");
    level().Win();
    EXPECT_EQ(StarPictures(), (std::vector<std::string>(3, "star-grey")));
    // A win without stars still counts as completed, so a record of zero stars differs from no
    // record.
    EXPECT_TRUE(profile().IsLevelCompleted("1"));
    EXPECT_EQ(profile().GetStarsForLevel("1"), 0);
}

TEST_F(EndScreenTest, DefeatSaysFailedRecordsNothingAndHidesTheNextLevel) {
    // All stars are taken, so it is the loss alone that keeps the result from being recorded.
    Play("Level1", 0, 3);
    level().Lose();
    EXPECT_EQ(Message(), "EMBER VALE FAILED!");
    EXPECT_FALSE(profile().IsLevelCompleted("1"));
    EXPECT_FALSE(NextLevelShown());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"defeat"});
    EXPECT_EQ(Panel().GetComponent<engine::Image>()->color, kLose);
}

TEST_F(EndScreenTest, ALossAfterAWinOpensTheScreenAgainAsADefeat) {
    Play("Level1", 0, 3);
    level().Win();
    // The screen keeps listening after the first outcome: the second one opens it again and
    // replaces the message, while the stars recorded by the win stay.
    level().Lose();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Message(), "EMBER VALE FAILED!");
    EXPECT_FALSE(NextLevelShown());
    EXPECT_EQ(profile().GetStarsForLevel("1"), 3);
}

TEST_F(EndScreenTest, ASceneThatIsNoListedLevelIsNamedAndRecordsNothing) {
    // Story number 0 points to level "1", so this also checks that a scene outside the list does
    // not write to the chosen level's record.
    Play("Sandbox", 0, 3);
    level().Win();
    EXPECT_EQ(Message(), "SANDBOX COMPLETE!");
    EXPECT_FALSE(profile().IsLevelCompleted("1"));
    EXPECT_FALSE(NextLevelShown());
    screen().GoToNextLevel();
    RunFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Sandbox");
}

TEST_F(EndScreenTest, WithoutAProfileTheScreenOpensByTheSceneNameAndLeavesTheButtonAsItWas) {
    // The profile goes before the level is loaded, so the screen never finds one; the message then
    // falls back to the scene name in capitals.
    engine::DestroyNow(profile().sceneObject());
    Play("Level1", 0, 3);
    auto& next = Panel("NextLevel");
    // The button is turned on by hand first; otherwise a button that was left alone would look the
    // same as one that was hidden.
    next.SetActive(true);
    next.GetComponent<engine::Canvas>()->SetEnabled(true);
    level().Win();
    EXPECT_EQ(Message(), "LEVEL1 COMPLETE!");
    EXPECT_TRUE(NextLevelShown());
    // GiveReward is called by name through the type registry, so the type and the method must stay
    // registered under these names.
    engine::reflect::Invoke(screen(), *engine::reflect::TypeRegistry::Get().Find("MyEndGameScreen"),
                            "GiveReward", {});
    EXPECT_TRUE(logs.Contains("[LEVEL] No profile manager: no reward to give"));
    screen().GoToNextLevel();
    RunFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Level1");
}

TEST_F(EndScreenTest, ABrokenMessageFormatIsReportedAndShownAsItStands) {
    Play("Level1");
    // The format is given the level name as {0}; {1} asks for an argument that is not there, so
    // formatting fails and the raw text is shown.
    screen().levelFailedText = "{1} FAILED!";
    level().Lose();
    EXPECT_EQ(Message(), "{1} FAILED!");
    EXPECT_TRUE(logs.Contains("is not a valid format"));
}

TEST_F(EndScreenTest, TheRewardIsPaidAtOnceAndCountedUpOneAFrame) {
    Play("Level1", 0, 3);
    level().Win();
    // The balance is read after the win, so the difference below is the reward alone.
    const int before = profile().coinsCurrency();
    engine::reflect::Invoke(screen(), *engine::reflect::TypeRegistry::Get().Find("MyEndGameScreen"),
                            "GiveReward", {});
    // The 50 comes from Level1's entry in the story list, which carries 50 and 51; the other two
    // levels carry 10 and 100.
    EXPECT_EQ(profile().coinsCurrency(), before + 50);
    // The text is read before any frame has run, so the count must already show "1" at this point.
    std::vector<std::string> counted{Panel("Reward").GetComponent<engine::Text>()->text};
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        // Just changes are noted. The 49 steps from 2 to 50 fit in the 60 frames, and the frames
        // left over must add nothing.
        if (counted.back() != Panel("Reward").GetComponent<engine::Text>()->text)
            counted.push_back(Panel("Reward").GetComponent<engine::Text>()->text);
    }
    // This stops the test if the length is wrong, so the loop below cannot read past the end.
    ASSERT_EQ(counted.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(counted[static_cast<std::size_t>(i)], std::to_string(i + 1));
}

TEST_F(EndScreenTest, OnlyAWinPaysAndOnlyOnce) {
    // The screen is looked up on each call, so the same helper works on the new screen after the
    // level is played again.
    const auto giveReward = [this] {
        engine::reflect::Invoke(screen(), *engine::reflect::TypeRegistry::Get().Find("MyEndGameScreen"),
                                "GiveReward", {});
    };
    Play("Level1", 0, 3);
    const int before = profile().coinsCurrency();
    level().Lose();
    giveReward();
    EXPECT_EQ(profile().coinsCurrency(), before) << "a loss pays nothing";
    EXPECT_TRUE(logs.Contains("[LEVEL] The level was lost: no reward to give"));

    // Playing again builds a new level and a new screen, so the earlier loss does not affect this
    // win.
    Play("Level1", 0, 3);
    level().Win();
    giveReward();
    giveReward();
    EXPECT_EQ(profile().coinsCurrency(), before + 50) << "a win pays once";
    // The reward has been paid by now; turning the outcome into a loss must neither pay again nor
    // take the coins back.
    level().Lose();
    giveReward();
    EXPECT_EQ(profile().coinsCurrency(), before + 50) << "a loss after the win pays nothing more";
}

TEST_F(EndScreenTest, TheButtonsLoadTheMenuTheSameLevelAndTheNextLevel) {
    struct Case {
        // A pointer to a member function lets one loop press all three buttons.
        void (MyEndGameScreen::*button)();
        const char* loaded;
    };
    for (const Case c :
         {Case{&MyEndGameScreen::GoToMainMenu, "MainMenu"}, Case{&MyEndGameScreen::RestartLevel, "Level1"},
          Case{&MyEndGameScreen::GoToNextLevel, "Level2"}}) {
        SCOPED_TRACE(c.loaded);
        // All stars are taken because the next level is offered just for a full score.
        Play("Level1", 0, 3);
        level().Win();
        (screen().*c.button)();
        // The requested scene becomes the active one by the end of this frame.
        RunFrames(1);
        EXPECT_EQ(engine().scenes().activeName(), c.loaded);
    }
}

TEST_F(EndScreenTest, AScreenLeavingTheLevelNoLongerListensToItsOutcome) {
    Play("Level1");
    // Inside a frame the menu loads only at the frame's end, so the level can still end meanwhile.
    struct LeaveThenWin : engine::Component {
        // It asks for the menu and wins the level within one step, while the old scene is still
        // alive. The screen must have stopped listening as soon as it was told to leave, or the
        // panel would open over a level that is going away.
        void FrameStep() override {
            if (*done) return;
            *done = true;
            LevelManagerNew* level = LevelManagerNew::instance();
            sceneObject().scene()->Find("EndScreen")->GetComponent<MyEndGameScreen>()->GoToMainMenu();
            level->Win();
            *panelOpened = sceneObject().scene()->Find("EndScreen/Panel")->activeSelf();
        }
        // The results are written through pointers to the test's locals, because the probe is
        // destroyed with its scene before the test can read it.
        bool* done = nullptr;
        bool* panelOpened = nullptr;
    };
    // panelOpened starts as true, so the false expected below must have been written by the probe.
    bool done = false, panelOpened = true;
    auto& probe = scene().CreateObject("Probe").AddComponent<LeaveThenWin>();
    probe.done = &done;
    probe.panelOpened = &panelOpened;
    RunFrames(1);  // the probe goes with its scene
    ASSERT_TRUE(done);
    EXPECT_FALSE(panelOpened);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
}

}  // namespace
