// A play in the real window under Xvfb, driven by xdotool as a player would (menus by mouse, a level
// flown by keys, the pause panel opened and closed, the level lost on its clock), recorded and replayed
// headless: every digest of the recording matches and the replay ends where the play did.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/ui/ScreenRect.h"
#include "frontend/headless/HeadlessGame.h"
#include "frontend/scenario/ObjectPath.h"
#include "tests/frontend/replay/WidgetClick.h"
#include "tests/support/EngineFixture.h"

namespace {

bool Installed(const char* program) {
    return std::system(fmt::format("command -v {} > /dev/null 2>&1", program).c_str()) == 0;
}

// Where a player clicks the buttons of `paths` in a 1280 x 720 window, in X's pixels (y down): found by
// pressing them with the mouse in a headless run, each after the one before.
std::vector<glm::vec2> ButtonsInTheWindow(const std::filesystem::path& content,
                                          const std::vector<std::string>& paths) {
    testing_support::TempFolder data;
    frontend::GameOptions options;
    options.contentDir = content;
    options.dataDir = data.path();
    frontend::HeadlessGame game(options);
    EXPECT_TRUE(game.Start());
    game.RunFrames(2);
    std::vector<glm::vec2> places;
    for (const std::string& path : paths) {
        game.RunFrames(60);
        const glm::vec2 at = tests::ClickWidget(game, path);
        places.push_back({at.x, engine::Input::kDefaultScreenSize.y - at.y});
    }
    return places;
}

TEST(WindowRecording, APlayInTheWindowReplaysHeadlessToTheSameDigests) {
    if (!Installed("xvfb-run") || !Installed("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    engine::log::SetConsoleEnabled(false);
    testing_support::TempFolder folder;
    // The shipped content, with a first level whose clock runs out after 8 seconds.
    const std::filesystem::path content = folder.path() / "content";
    std::filesystem::copy(VORTHANIX_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path level = content / "scenes" / "Level1.json";
    const std::string shortLevel = std::regex_replace(engine::files::Read(level).value_or(""),
                                                      std::regex("\"levelTime\": 90"), "\"levelTime\": 8");
    std::ofstream(level) << shortLevel;

    const std::vector<glm::vec2> buttons =
        ButtonsInTheWindow(content, {"/Menu/Start/PlayButton", "/Menu/Main/Body/PlayButton",
                                     "/Menu/ModeSelect/StoryButton", "/Menu/StorySelect/Levels/LevelButton1",
                                     "/PauseMenu/PauseButton", "/PauseMenu/Screen/ResumeButton"});
    engine::log::SetConsoleEnabled(true);
    ASSERT_EQ(buttons.size(), 6u);
    const auto click = [&](std::size_t i) {
        return fmt::format("xdotool mousemove --window $window {} {} click 1; sleep 1\n", buttons[i].x,
                           buttons[i].y);
    };
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "vorthanix";
    const std::filesystem::path recording = folder.path() / "play.scn";
    const std::filesystem::path player = folder.path() / "player.sh";
    std::ofstream(player)
        << "set -e\n"
        << fmt::format("'{}' play --content '{}' --record '{}' --frames 1500 &\n", program.string(),
                       content.string(), recording.string())
        << "game=$!\n"
        << "window=$(xdotool search --sync --name '^Vorthanix$' | head -1)\n"
        << "sleep 2\n"
        << click(0) << click(1) << click(2) << click(3) << "sleep 2\n"
        << "xdotool keydown --window $window w; sleep 1; xdotool keyup --window $window w\n"
        << click(4) << click(5)
        << "xdotool keydown --window $window a; sleep 0.5; xdotool keyup --window $window a\n"
        << "wait $game\n";
    const std::string firstDisplay = std::to_string(9300 + ::getpid() % 600);
    const std::string command =
        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " +
        firstDisplay + " -s '-screen 0 1280x720x24' sh '" + player.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::string text = engine::files::Read(recording).value_or("");
    ASSERT_NE(text.find("services window\n"), std::string::npos) << text;
    ASSERT_NE(text.find("key w down\n"), std::string::npos) << text;
    ASSERT_NE(text.find("key a down\n"), std::string::npos) << text;
    // The replay must also end where the play did: in the first level, lost on its clock.
    std::ofstream(recording, std::ios::app) << "expect scene Level1\n"
                                               "expect field /LevelManager LevelManagerNew.levelState Lose\n";
    const std::string replay = fmt::format("'{}' script --check-replay --content '{}' '{}' 2>&1",
                                           program.string(), content.string(), recording.string());
    std::string output;
    if (FILE* pipe = popen(replay.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        EXPECT_EQ(pclose(pipe), 0) << output << "\n" << text;
    }
    const std::string last = text.substr(text.rfind("expect digest ") + 14, 16);
    EXPECT_NE(output.find("digest " + last + " at frame 1500"), std::string::npos) << output;
}

}  // namespace
