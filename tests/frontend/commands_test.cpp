// The program's sub-commands: headless play printing the game-state changes, scripts on fresh data folders,
// and the fixed frame time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "frontend/program/Commands.h"
#include "tests/support/EngineFixture.h"

namespace frontend {
namespace {

class CommandsTest : public ::testing::Test {
protected:
    // Engine logging to the console is off for the length of each test and switched back on by the
    // destructor, so the setting does not carry over to other tests.
    CommandsTest() { engine::log::SetConsoleEnabled(false); }
    ~CommandsTest() override { engine::log::SetConsoleEnabled(true); }

    std::string WriteScript(const std::string& name, const std::string& text) {
        const auto path = m_folder.path() / name;
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before any runner opens it.
        std::ofstream(path) << text;
        return path.string();
    }

    testing_support::TempFolder m_folder;
    // Both streams collect across calls. A test that runs several commands clears them in between
    // when it compares the whole text.
    std::ostringstream m_out, m_err;
};

// At 60 frames per second the first second ends with frame 60, so the change shows on frame 61.
// Two seconds later is 61 + 120 = 181, and another 60 + 30 frames lead to 272.
TEST_F(CommandsTest, HeadlessPlayPrintsEachGameStateChangeOfTheTour) {
    GameOptions options;
    options.dataDir = m_folder.path() / "data";
    options.firstScene = "StateTour";
    PlayLength length;
    length.frames = 300;
    ASSERT_EQ(PlayHeadless(options, length, m_out, m_err), 0) << m_err.str();
    // Start after 1 s, game over 2 s later, restart requested 1 s later and done half a second after.
    EXPECT_EQ(m_out.str(),
              "playing StateTour headless at 60 frames per second\n"
              "frame 61: game state Prepare -> Playing\n"
              "frame 181: game state Playing -> GameOver\n"
              "frame 272: game state Prepare -> Playing\n"
              "played 300 frames, 5 s; scene StateTour\n");
}

TEST_F(CommandsTest, FramesPerSecondSetTheFrameTime) {
    GameOptions options;
    options.dataDir = m_folder.path() / "data";
    // Half the default rate: the change after one second comes on frame 31 instead of 61, and two
    // seconds make 60 frames.
    options.fps = 30;
    options.firstScene = "StateTour";
    PlayLength length;
    length.seconds = 2;
    ASSERT_EQ(PlayHeadless(options, length, m_out, m_err), 0);
    EXPECT_NE(m_out.str().find("frame 31: game state Prepare -> Playing\n"), std::string::npos)
        << m_out.str();
    EXPECT_NE(m_out.str().find("played 60 frames, 2 s"), std::string::npos) << m_out.str();
}

TEST_F(CommandsTest, HeadlessPlayFailsCleanlyOnAMissingScene) {
    GameOptions options;
    options.dataDir = m_folder.path() / "data";
    options.firstScene = "Nowhere";
    // A scene that is not there gives exit code 1 and a message, not an exception.
    EXPECT_EQ(PlayHeadless(options, PlayLength{1, {}}, m_out, m_err), 1);
    EXPECT_EQ(m_err.str(), "vorthanix: the first scene could not be loaded\n");
}

// Without a data folder in the options each script gets its own, so the coins written by the first
// are unknown to the second. The failure makes the exit code 1, yet the first script's PASS is
// still printed; passes and failures go to separate streams.
TEST_F(CommandsTest, EachScriptRunsOnItsOwnFreshDataFolder) {
    const std::string writes = WriteScript("writes.scn", "setting coins int 9\nexpect setting coins 9\n");
    const std::string reads = WriteScript("reads.scn", "expect setting coins 9\n");
    EXPECT_EQ(RunScripts({writes, reads}, GameOptions{}, m_out, m_err), 1);
    EXPECT_EQ(m_out.str(), "PASS " + writes + "\n");
    EXPECT_EQ(m_err.str(), "FAIL " + reads + ":1: expect setting coins: expected 9, found no value\n");
}

// The same pair as above, but with a data folder given, so the second script finds the 9 the first
// one saved. This depends on the order in which they are listed.
TEST_F(CommandsTest, ScriptsShareAGivenDataFolder) {
    GameOptions options;
    options.dataDir = m_folder.path() / "shared";
    const std::string writes = WriteScript("writes.scn", "setting coins int 9\n");
    const std::string reads = WriteScript("reads.scn", "expect setting coins 9\n");
    EXPECT_EQ(RunScripts({writes, reads}, options, m_out, m_err), 0) << m_err.str();
}

TEST_F(CommandsTest, TheSameScriptGivesTheSameRunEveryTime) {
    // The tour reaches game over at 3 s and asks for its restart at 4 s, so the first dump, at 3.5
    // s, falls between the two. The second dump shows the state one second after the click.
    const std::string script = WriteScript("round.scn",
                                           "scene StateTour\nseconds 3.5\ndump\nclick /Canvas/RestartButton\n"
                                           "seconds 1\ndump\n");
    ASSERT_EQ(RunScripts({script}, GameOptions{}, m_out, m_err), 0) << m_err.str();
    const std::string first = m_out.str();
    // Cleared so that the second run's output is compared alone.
    m_out.str("");
    ASSERT_EQ(RunScripts({script}, GameOptions{}, m_out, m_err), 0) << m_err.str();
    EXPECT_EQ(m_out.str(), first);
    // Two equal outputs would prove little if the script never got anywhere; this makes sure it
    // reached game over.
    EXPECT_NE(first.find("_gameState = \"GameOver\""), std::string::npos) << first;
}

// The misspelt command is on the second line, hence ":2:"; a file that cannot be read has no line
// to name. The first failure does not keep the second script from being tried.
TEST_F(CommandsTest, UnparsableOrUnreadableScriptsFailWithTheirLine) {
    const std::string bad = WriteScript("bad.scn", "frames 1\nfrmes 2\n");
    EXPECT_EQ(RunScripts({bad, "/no/such.scn"}, GameOptions{}, m_out, m_err), 1);
    EXPECT_EQ(m_err.str(),
              "FAIL " + bad + ":2: unknown command 'frmes'\nFAIL /no/such.scn: cannot read the script\n");
}

TEST_F(CommandsTest, AContentSceneThatDoesNotLoadFailsTheScriptWithItsProblem) {
    GameOptions options;
    options.contentDir = m_folder.path() / "content";
    // Opening a file for writing does not create its folders, so they have to be there first.
    std::filesystem::create_directories(options.contentDir / "scenes");
    std::ofstream(options.contentDir / "scenes" / "Boot.json") << R"({"objects": [{"name": "Empty"}]})";
    // The name is a number where a string is needed: well-formed JSON with a wrong value.
    std::ofstream(options.contentDir / "scenes" / "Bad.json") << R"({"objects": [{"name": 3}]})";
    const std::string script = WriteScript("bad_scene.scn", "expect active /Empty true\nscene Bad\n");
    EXPECT_EQ(RunScripts({script}, options, m_out, m_err), 1);
    const std::string error = m_err.str();
    // Searching backwards from position 0 can only match at the start, so this checks how the text
    // begins. What follows the prefix is checked in part, by the file and the place inside it.
    EXPECT_EQ(error.rfind("FAIL " + script + ":2: scene 'Bad' could not be loaded: ", 0), 0u) << error;
    EXPECT_NE(error.find("scenes/Bad.json: /objects/0/name: "), std::string::npos) << error;
}

TEST_F(CommandsTest, DumpPrintsTheLoadedTree) {
    EXPECT_EQ(DumpSceneTree(GameOptions{}, "StateTour", false, m_out, m_err), 0);
    const std::string tree = m_out.str();
    EXPECT_EQ(tree.rfind("scene StateTour\n/Canvas active=true", 0), 0u) << tree;
    // The dump indents by depth: the object at the margin, its components by two spaces, their
    // fields by four.
    EXPECT_NE(
        tree.find(
            "\n/Tour active=true tag=\"Untagged\" layer=0 position=[0.0,0.0,0.0] rotation=[0.0,0.0,0.0] "
            "scale=[1.0,1.0,1.0]\n  StateTour enabled=true\n    startAfter = 1.0\n"),
        std::string::npos)
        << tree;
    EXPECT_NE(tree.find("\nscene Surviving\n/GameManager active=true"), std::string::npos) << tree;
    // Cleared so that the error of the next call can be compared whole.
    m_err.str("");
    EXPECT_EQ(DumpSceneTree(GameOptions{}, "Nowhere", false, m_out, m_err), 1);
    EXPECT_EQ(m_err.str(), "vorthanix: scene 'Nowhere' could not be loaded\n");
}

TEST_F(CommandsTest, CheckContentReportsEveryProblemOrSaysAllIsWell) {
    // Runs on the game's own content, so a mistake in a scene or template there fails this test.
    EXPECT_EQ(CheckContentFolder(VORTHANIX_CONTENT_DIR, m_out, m_err), 0) << m_err.str();
    EXPECT_EQ(m_out.str().rfind("content OK: ", 0), 0u) << m_out.str();

    // Two files broken in different ways: a wrong value and text that is no JSON. Both must be
    // reported, so checking may not stop at the first.
    const auto broken = m_folder.path() / "content";
    std::filesystem::create_directories(broken / "scenes");
    std::ofstream(broken / "scenes" / "Bad.json") << "{\"objects\": [{\"name\": 3}]}";
    std::ofstream(broken / "scenes" / "Worse.json") << "{ not json";
    m_out.str("");
    EXPECT_EQ(CheckContentFolder(broken, m_out, m_err), 1);
    EXPECT_EQ(m_out.str(), "");
    const std::string problems = m_err.str();
    EXPECT_NE(problems.find("scenes/Bad.json: /objects/0/name: "), std::string::npos) << problems;
    EXPECT_NE(problems.find("scenes/Worse.json: "), std::string::npos) << problems;
    EXPECT_NE(problems.find("\n2 problems in "), std::string::npos) << problems;

    m_err.str("");
    // The temporary folder itself holds only "content", with no scenes folder directly inside, so
    // it is refused as a whole.
    EXPECT_EQ(CheckContentFolder(m_folder.path(), m_out, m_err), 1);
    EXPECT_EQ(m_err.str(),
              m_folder.path().string() + ": no scenes, templates or assets: not a content folder\n");
}

// The two files use WelcomeBackRewards in a scene and Demo in a template, while ChestUI is in
// neither. One use of either kind is enough to keep a type off the list.
TEST_F(CommandsTest, CheckContentWarnsOfGameComponentTypesThatNoSceneOrTemplateUses) {
    const auto content = m_folder.path() / "content";
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "templates");
    std::ofstream(content / "scenes" / "Menu.json")
        << R"({"objects": [{"name": "Gift", "components": [{"type": "WelcomeBackRewards"}, {"type": "Canvas"}]}]})";
    std::ofstream(content / "templates" / "Wheel.json")
        << R"({"name": "Wheel", "components": [{"type": "Demo"}]})";
    // Unused types are warnings only: the result stays 0 though text is written to the error
    // stream.
    EXPECT_EQ(CheckContentFolder(content, m_out, m_err), 0) << m_err.str();
    const std::string warnings = m_err.str();
    EXPECT_NE(warnings.find("warning: no scene or template uses the component type ChestUI "
                            "(game/economy/ChestUI.cpp)\n"),
              std::string::npos)
        << warnings;
    // The space after each type name keeps it from matching a longer name that begins the same
    // way. PickerWheel is in neither file and still must not be warned about.
    for (const char* used :
         {"type WelcomeBackRewards ", "type Demo ", "type Canvas ", "platform::PickerWheel"})
        EXPECT_EQ(warnings.find(used), std::string::npos) << used;
}

}  // namespace
}  // namespace frontend
