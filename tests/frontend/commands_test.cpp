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
    CommandsTest() { engine::log::SetConsoleEnabled(false); }
    ~CommandsTest() override { engine::log::SetConsoleEnabled(true); }

    std::string WriteScript(const std::string& name, const std::string& text) {
        const auto path = m_folder.path() / name;
        std::ofstream(path) << text;
        return path.string();
    }

    testing_support::TempFolder m_folder;
    std::ostringstream m_out, m_err;
};

TEST_F(CommandsTest, HeadlessPlayPrintsEachGameStateChangeOfTheTour) {
    GameOptions options;
    options.dataDir = m_folder.path() / "data";
    PlayLength length;
    length.frames = 300;
    ASSERT_EQ(PlayHeadless(options, length, m_out, m_err), 0) << m_err.str();
    // Start after 1 s, game over 2 s later, restart requested 1 s later and done half a second after.
    EXPECT_EQ(m_out.str(),
              "frame 61: game state Prepare -> Playing\n"
              "frame 181: game state Playing -> GameOver\n"
              "frame 272: game state Prepare -> Playing\n"
              "played 300 frames, 5 s; scene StateTour\n");
}

TEST_F(CommandsTest, FramesPerSecondSetTheFrameTime) {
    GameOptions options;
    options.dataDir = m_folder.path() / "data";
    options.fps = 30;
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
    EXPECT_EQ(PlayHeadless(options, PlayLength{1, {}}, m_out, m_err), 1);
    EXPECT_EQ(m_err.str(), "vorthanix: the first scene could not be loaded\n");
}

TEST_F(CommandsTest, EachScriptRunsOnItsOwnFreshDataFolder) {
    const std::string writes = WriteScript("writes.scn", "setting coins int 9\nexpect setting coins 9\n");
    const std::string reads = WriteScript("reads.scn", "expect setting coins 9\n");
    EXPECT_EQ(RunScripts({writes, reads}, GameOptions{}, m_out, m_err), 1);
    EXPECT_EQ(m_out.str(), "PASS " + writes + "\n");
    EXPECT_EQ(m_err.str(), "FAIL " + reads + ":1: expect setting coins: expected 9, found no value\n");
}

TEST_F(CommandsTest, ScriptsShareAGivenDataFolder) {
    GameOptions options;
    options.dataDir = m_folder.path() / "shared";
    const std::string writes = WriteScript("writes.scn", "setting coins int 9\n");
    const std::string reads = WriteScript("reads.scn", "expect setting coins 9\n");
    EXPECT_EQ(RunScripts({writes, reads}, options, m_out, m_err), 0) << m_err.str();
}

TEST_F(CommandsTest, UnparsableOrUnreadableScriptsFailWithTheirLine) {
    const std::string bad = WriteScript("bad.scn", "frames 1\nfrmes 2\n");
    EXPECT_EQ(RunScripts({bad, "/no/such.scn"}, GameOptions{}, m_out, m_err), 1);
    EXPECT_EQ(m_err.str(),
              "FAIL " + bad + ":2: unknown command 'frmes'\nFAIL /no/such.scn: cannot read the script\n");
}

TEST_F(CommandsTest, DumpPrintsTheLoadedTree) {
    EXPECT_EQ(DumpSceneTree(GameOptions{}, "StateTour", m_out, m_err), 0);
    const std::string tree = m_out.str();
    EXPECT_EQ(tree.rfind("scene StateTour\n  /Canvas\n    - Canvas\n    /Canvas/Status\n", 0), 0u) << tree;
    EXPECT_NE(
        tree.find(
            "\n  /Tour\n    - StateTour\nscene Surviving\n  /GameManager\n    - _Vantor::GameManager\n"),
        std::string::npos)
        << tree;
    EXPECT_EQ(DumpSceneTree(GameOptions{}, "Nowhere", m_out, m_err), 1);
    EXPECT_EQ(m_err.str(), "vorthanix: scene 'Nowhere' could not be loaded\n");
}

}  // namespace
}  // namespace frontend
