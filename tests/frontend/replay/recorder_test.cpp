// A play recorded as a front-end feeds it (input between frames) replays headless to the same digests;
// an edited recording parts from the play, and the failure says where.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/ui/ScreenRect.h"
#include "frontend/headless/HeadlessGame.h"
#include "frontend/program/Commands.h"
#include "frontend/replay/PlayRecorder.h"
#include "frontend/scenario/ObjectPath.h"
#include "tests/frontend/replay/WidgetClick.h"
#include "tests/support/EngineFixture.h"

namespace {

class RecordedPlay : public ::testing::Test {
protected:
    RecordedPlay() { engine::log::SetConsoleEnabled(false); }
    ~RecordedPlay() override { engine::log::SetConsoleEnabled(true); }

    // Flies the first level for a few seconds: climbs, turns, pauses and resumes, drags the pointer.
    void Record() {
        testing_support::TempFolder data;
        frontend::GameOptions options;
        options.dataDir = data.path();
        frontend::HeadlessGame game(options);
        frontend::PlayRecorder recorder(recording.string(), game, {1920.0f, 1080.0f});
        ASSERT_TRUE(game.Start());
        recorder.Begin();
        engine::Input& input = game.engine().input();
        // From the main menu to the first story level, with the mouse.
        game.RunFrames(2);
        for (const char* button : {"/Menu/Start/PlayButton", "/Menu/Main/Body/PlayButton",
                                   "/Menu/ModeSelect/StoryButton", "/Menu/StorySelect/Levels/LevelButton1"}) {
            tests::ClickWidget(game, button);
            game.RunFrames(10);
        }
        game.RunFrames(30);
        ASSERT_EQ(game.engine().scenes().activeName(), "Level1");
        game.RunFrames(20);
        input.HoldKey("W");
        game.RunFrames(50);
        input.HoldKey("D");
        input.PointerDown(960, 540);
        game.RunFrames(7);
        input.PointerMove(1000.5f, 601);
        input.ReleaseKey("D");
        game.RunFrames(40);
        input.PointerUp(1000.5f, 601);
        game.RunFrame();
        tests::ClickWidget(game, "/PauseMenu/PauseButton");
        EXPECT_TRUE(
            frontend::scenario::ResolvePath(game.engine().scenes(), "/PauseMenu/Screen").activeInHierarchy());
        game.RunFrames(30);
        tests::ClickWidget(game, "/PauseMenu/Screen/ResumeButton");
        game.RunFrames(45);
        input.ReleaseKey("W");
        input.HoldKey("A");
        game.RunFrames(20);
        input.ReleaseKey("A");
        game.RunFrames(30);
        recorder.End();
    }

    int Replay(const std::string& file) {
        return frontend::RunScripts({file}, frontend::GameOptions{}, out, err, false, /*checkReplay=*/true);
    }

    testing_support::TempFolder folder;
    std::filesystem::path recording = folder.path() / "play.scn";
    std::ostringstream out, err;
};

TEST_F(RecordedPlay, IsAScriptOfTheInputThatReplaysToTheSameDigests) {
    Record();
    const std::string text = engine::files::Read(recording).value_or("");
    // Header, input at its frames, positions in reference units (1920 x 1080 is 1.5 pixels a unit).
    for (const char* line :
         {"screen 1920 1080\n", "key w down\n", "pointer down 640 360\n", "pointer move 667 400.666667\n",
          "key a down\n", "clock +1s\n", "expect digest "})
        EXPECT_NE(text.find(line), std::string::npos) << line << " is not in\n" << text;
    ASSERT_EQ(Replay(recording.string()), 0) << err.str();
    // The digest printed at the end is the one the recording ended on.
    const std::string last = text.substr(text.rfind("expect digest ") + 14, 16);
    EXPECT_NE(out.str().find("digest " + last + " at frame "), std::string::npos) << out.str();
}

TEST_F(RecordedPlay, WithoutItsLastKeyPressPartsFromThePlayAndSaysWhere) {
    Record();
    std::string text = engine::files::Read(recording).value_or("");
    const std::size_t press = text.rfind("key a down\n");
    ASSERT_NE(press, std::string::npos);
    text.erase(press, std::string("key a down\n").size());
    const std::filesystem::path edited = folder.path() / "edited.scn";
    std::ofstream(edited) << text;
    EXPECT_EQ(Replay(edited.string()), 1);
    EXPECT_NE(err.str().find("expect digest: expected "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("the runs part after frame "), std::string::npos) << err.str();
}

}  // namespace
