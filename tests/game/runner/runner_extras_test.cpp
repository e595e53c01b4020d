// The runner's extras: choosing a craft on the carousel, the back button's exit question, the run's score
// and achievements reported to the game services and shown on their panel, and the share screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "game/level/GameManager.h"
#include "game/runner/CharacterManager.h"
#include "game/runner/CharacterScroller.h"
#include "game/runner/ExitDialog.h"
#include "game/runner/GameServicesPanel.h"
#include "game/runner/ScoreManager.h"
#include "game/runner/ShareUIController.h"
#include "platform/games/GameServices.h"
#include "platform/games/ScreenCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using _Vantor::GameManager;

// Holds the setup shared by the tests below: a GameManager with a ScoreManager on a child object,
// plus helpers that build a carousel and count crafts. A test adds the one part it is about, runs
// a frame so that part can start up, and then drives it by direct calls or key presses.
class RunnerExtrasTest : public testing_support::EngineTest {
protected:
    // The frame at the end lets both managers start before a test body adds objects that may look
    // for them.
    RunnerExtrasTest() {
        auto& managers = scene().CreateObject("Managers");
        game = &managers.AddComponent<GameManager>();
        scores = &managers.CreateChild("Score").AddComponent<_Vantor::ScoreManager>();
        RunFrames(1);
    }
    // Three crafts on a shelf that is never shown, and the carousel over them.
    _Vantor::CharacterScroller& AddCarousel() {
        // The crafts hang under an inactive parent, so they exist as originals to choose from
        // without being active in the scene. They are children, not roots, which CraftCopies
        // relies on.
        auto& shelf = scene().CreateObject("Shelf", false);
        auto& characters = scene().CreateObject("Characters").AddComponent<_Vantor::CharacterManager>();
        for (const char* name : {"Ember Dart", "Frost Orb", "Moss Glider"})
            characters.characters.push_back(&shelf.CreateChild(name));
        // The carousel's object stays inactive until characterName and chosenMark are set, so the
        // component starts with both references in place.
        auto& object = scene().CreateObject("Carousel", false);
        auto& carousel = object.AddComponent<_Vantor::CharacterScroller>();
        carousel.characterName = &object.CreateChild("Name").AddComponent<engine::Text>();
        carousel.chosenMark = &object.CreateChild("Chosen");
        object.SetActive(true);
        RunFrames(1);
        return carousel;
    }
    // Counts scene roots by name. The shelf's originals are children and are not counted, so a
    // result of 1 means one craft was put into the scene itself.
    int CraftCopies(const std::string& name) {
        int copies = 0;
        for (const auto& root : scene().roots())
            copies += root->name() == name;
        return copies;
    }

    // Both pointers are borrowed. The components belong to the scene's objects, so nothing is
    // deleted here.
    GameManager* game = nullptr;
    _Vantor::ScoreManager* scores = nullptr;
};

// With three crafts the index goes 0, back to 2 by wrapping, then forward to 0 and 1, so Choose
// stores 1, the index of Frost Orb.
TEST_F(RunnerExtrasTest, ChoosingACraftStoresItReplacesTheCraftAndAnnouncesIt) {
    auto& carousel = AddCarousel();
    std::vector<int> announced;
    // The handler captures a local vector by reference and the event is shared by the whole class,
    // so it has to be removed before this test returns. The test uses EXPECT rather than ASSERT,
    // so a failed check does not skip the removal.
    _Vantor::CharacterScroller::CharacterChanged.Add(this, [&](int index) { announced.push_back(index); });
    EXPECT_EQ(carousel.characterName->text, "Ember Dart");
    EXPECT_TRUE(carousel.chosenMark->activeSelf());
    carousel.Previous();
    EXPECT_EQ(carousel.characterName->text, "Moss Glider") << "the carousel wraps around";
    EXPECT_FALSE(carousel.chosenMark->activeSelf());
    carousel.Next();
    carousel.Next();
    carousel.Choose();
    RunFrames(1);
    EXPECT_EQ(engine().settings().GetInt("DRELK_CURRENT_CHARACTER"), 1);
    EXPECT_EQ(announced, (std::vector<int>{1}));
    EXPECT_EQ(CraftCopies("Frost Orb"), 1);
    _Vantor::CharacterScroller::CharacterChanged.RemoveAll(this);
}

TEST_F(RunnerExtrasTest, TheNextRunFliesTheChosenCraftAndABadStoredChoiceFallsBackToTheFirst) {
    // The choice is stored before the carousel and the character manager exist, so what they show
    // comes from the settings and not from a call to Choose.
    engine().settings().SetInt("DRELK_CURRENT_CHARACTER", 2);
    auto& carousel = AddCarousel();
    RunFrames(1);
    EXPECT_EQ(carousel.characterName->text, "Moss Glider");
    EXPECT_EQ(CraftCopies("Moss Glider"), 1);
    // Valid indices are 0 to 2. CurrentCharacter looks at the store when called, which is why the
    // 9 written after start-up is noticed and answered with 0.
    engine().settings().SetInt("DRELK_CURRENT_CHARACTER", 9);
    EXPECT_EQ(_Vantor::CharacterManager::instance()->CurrentCharacter(), 0);
    _Vantor::CharacterManager::instance()->SetCurrentCharacter(-1);
    EXPECT_TRUE(logs.Contains("[Characters] There is no character -1 (the runner has 3)"));
}

TEST_F(RunnerExtrasTest, TheBackButtonAsksBeforeQuittingExceptDuringARun) {
    auto& object = scene().CreateObject("Exit");
    auto& exit = object.AddComponent<_Vantor::ExitDialog>();
    // The dialog is a child of the object that carries ExitDialog, so hiding it leaves the
    // component active and able to react to the next key press.
    exit.dialog = &object.CreateChild("Dialog");
    exit.dialog->SetActive(false);
    engine().input().PressKey("Escape");
    // The key toggles the dialog, so a press counted in both frames would open and close it again.
    // The check therefore also shows that one press acts once.
    RunFrames(2);
    EXPECT_TRUE(exit.dialog->activeSelf());
    engine().input().PressKey("Escape");
    RunFrames(2);
    EXPECT_FALSE(exit.dialog->activeSelf()) << "back again closes the question";
    game->StartGame();
    RunFrames(1);
    engine().input().PressKey("Escape");
    RunFrames(2);
    EXPECT_FALSE(exit.dialog->activeSelf()) << "during a run the back button is the pause's";
    // The state is written directly, so the check depends on how the dialog reads Paused and not
    // on any pause button.
    game->_gameState = _Vantor::GameState::Paused;
    engine().input().PressKey("Escape");
    RunFrames(2);
    EXPECT_FALSE(exit.dialog->activeSelf()) << "and it stays the pause's while paused";
    game->GameOver();
    engine().input().PressKey("Escape");
    RunFrames(2);
    EXPECT_TRUE(exit.dialog->activeSelf()) << "the game-over screen asks again";
    // Opening and closing the question has not asked the application to quit. That request comes
    // from ConfirmExit.
    EXPECT_FALSE(engine().app().quitRequested());
    exit.ConfirmExit();
    EXPECT_TRUE(engine().app().quitRequested());
}

TEST_F(RunnerExtrasTest, AFinishedRunReportsItsScoreAndUnlocksTheAchievementsItReached) {
    auto& reporter = scene().CreateObject("Reporter").AddComponent<_Vantor::RunnerAchievements>();
    // Each entry pairs an achievement with the score it needs. The run ends with 70, which reaches
    // 0 and 50 but not 200, so the first two are unlocked, in list order.
    reporter.achievements = {{"FIRST_RUN", 0}, {"SCORE_50", 50}, {"SCORE_200", 200}};
    auto& panelRoot = scene().CreateObject("Services");
    auto& panel = panelRoot.AddComponent<_Vantor::GameServicesPanel>();
    // The visible panel is a child, so the component on panelRoot keeps running while the panel is
    // hidden and can open it later.
    panel.panel = &panelRoot.CreateChild("Panel");
    panel.heading = &panelRoot.CreateChild("Heading").AddComponent<engine::Text>();
    panel.lines = &panelRoot.CreateChild("Lines").AddComponent<engine::Text>();
    RunFrames(1);
    EXPECT_FALSE(panel.panel->activeSelf());
    platform::GameServices& services = platform::Games();
    // The services are started before the run ends because the report is made during GameOver: the
    // score and achievements are checked right after that call, with no frame between.
    services.Initialise();
    scores->AddScore(70);
    game->GameOver();
    EXPECT_EQ(services.leaderboards().at("RUNNER_BEST"), 70);
    EXPECT_EQ(services.achievements(), (std::vector<std::string>{"FIRST_RUN", "SCORE_50"}));
    // The panel is checked one frame after the services are asked for a screen, which gives it an
    // update in which to pick up the change.
    services.ShowLeaderboards();
    RunFrames(1);
    EXPECT_TRUE(panel.panel->activeSelf());
    EXPECT_EQ(panel.heading->text, "LEADERBOARD");
    EXPECT_EQ(panel.lines->text, "RUNNER_BEST   70");
    // The achievements are requested while the leaderboard is still open, so the same text is
    // refilled without a Close in between.
    services.ShowAchievements();
    RunFrames(1);
    EXPECT_EQ(panel.lines->text, "FIRST_RUN\nSCORE_50");
    panel.Close();
    RunFrames(1);
    EXPECT_FALSE(panel.panel->activeSelf());
}

// Stands for a front-end that draws: writes a small file where asked.
class FileCapture : public platform::ScreenCapture {
public:
    // The folder is created first because opening a file stream does not create missing folders.
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // when the call returns.
    std::string WritePng(const std::filesystem::path& file) override {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "png";
        return {};
    }
};

TEST_F(RunnerExtrasTest, TheShareScreenSaysWhereThePictureWentAndStaysShutWithoutOne) {
    auto& object = scene().CreateObject("Share");
    auto& sharer = object.AddComponent<_Vantor::ScreenshotSharer>();
    auto& share = object.AddComponent<_Vantor::ShareUIController>();
    share.message = &object.CreateChild("Message").AddComponent<engine::Text>();
    RunFrames(1);
    EXPECT_FALSE(share.Prepare()) << "nothing to share where nothing draws";
    // The capture service is installed after the share components have started, and the next
    // Prepare already uses it, so the service is looked up at the time of the call.
    engine().InstallService<platform::ScreenCapture>(std::make_unique<FileCapture>());
    EXPECT_TRUE(share.Prepare());
    const auto picture = dataFolder() / "shared" / "run-1.png";
    EXPECT_EQ(share.message->text, "Picture saved to " + picture.string());
    EXPECT_TRUE(std::filesystem::exists(picture));
    std::filesystem::create_directories(dataFolder() / "shared");
    // With run-1 written by the first Prepare and run-2 placed here by hand, the next free number
    // is 3. Overwriting either picture would give a different path.
    std::ofstream(dataFolder() / "shared" / "run-2.png") << "an earlier run's";
    // With the remembered path emptied, the path expected below has to be set by the second
    // Prepare.
    sharer.capturedScreenshot.clear();
    EXPECT_TRUE(share.Prepare());
    EXPECT_EQ(sharer.capturedScreenshot, (dataFolder() / "shared" / "run-3.png").string())
        << "earlier pictures stay";
    // The flag wins even though a working capture service is installed and two pictures have just
    // been saved.
    sharer.disableSharing = true;
    EXPECT_FALSE(share.Prepare());
}

}  // namespace
