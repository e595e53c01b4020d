// The shipped game in a real window uses the services a player can use alone: a rewarded video plays to
// its end and pays, a purchase from the store page completes, a link leaves through the desktop's opener.
// Each test runs this program again under Xvfb with only its window half selected.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/object/SceneObject.h"
#include "engine/ui/ScreenRect.h"
#include "frontend/desktop/Desktop.h"
#include "frontend/scenario/ObjectPath.h"
#include "game/data/GameManager.h"
#include "tests/frontend/desktop/DesktopFixture.h"

namespace {

bool UnderXvfb() {
    return std::getenv("VORTHANIX_UNDER_XVFB") != nullptr;
}

// Runs the test `name` of this suite again under Xvfb; `environment` is added to the run's.
void RunUnderXvfb(const std::string& name, const std::string& environment = "") {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (UnderXvfb()) GTEST_SKIP() << "already the run under Xvfb";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Numbers above those of the window test in desktop_test.cpp, so that the two kinds never race for one.
    const std::string firstDisplay = std::to_string(5200 + ::getpid() % 4000);
    const std::string command = "VORTHANIX_UNDER_XVFB=1 SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 " +
                                environment + " xvfb-run -a -n " + firstDisplay +
                                " -s '-screen 0 1280x720x24' '" + self + "' --gtest_filter=WindowServices." +
                                name;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// Plays the window as a player does: waits, clicks widgets by their object path with the mouse, and waits
// for what should follow. Each step runs after a frame; the run fails when a wait lasts too long.
class WindowPlayer {
public:
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i)
            m_steps.push_back([](frontend::HeadlessGame&) { return true; });
    }
    void Click(const std::string& path) {
        m_steps.push_back([path](frontend::HeadlessGame& game) {
            const glm::vec2 at = CenterOf(game, path);
            Push(SDL_MOUSEMOTION, at);
            Push(SDL_MOUSEBUTTONDOWN, at);
            return true;
        });
        m_steps.push_back([path](frontend::HeadlessGame& game) {
            Push(SDL_MOUSEBUTTONUP, CenterOf(game, path));
            return true;
        });
        Wait(2);
    }
    // Waits up to `frames` frames for `condition`.
    void WaitFor(std::string what, std::function<bool(frontend::HeadlessGame&)> condition, int frames = 600) {
        auto left = std::make_shared<int>(frames);
        m_steps.push_back([=, this](frontend::HeadlessGame& game) {
            if (condition(game)) return true;
            if (--*left <= 0) {
                ADD_FAILURE() << "waited " << frames << " frames in vain for " << what;
                m_steps.clear();
                m_steps.push_back([](frontend::HeadlessGame&) { return false; });
            }
            return false;
        });
    }

    bool finished() const { return m_steps.empty(); }

    // The window's after-frame call: false once every step is done.
    bool AfterFrame(frontend::HeadlessGame& game) {
        if (m_steps.empty()) return false;
        if (m_steps.front()(game)) m_steps.pop_front();
        return !m_steps.empty();
    }

private:
    static glm::vec2 CenterOf(frontend::HeadlessGame& game, const std::string& path) {
        engine::SceneObject& object = frontend::scenario::ResolvePath(game.engine().scenes(), path);
        const auto* rect = object.GetComponent<engine::ScreenRect>();
        if (!rect) throw std::runtime_error(path + " has no place on the screen");
        const glm::vec2 center = rect->screenRect().center();
        // The engine's screen has its origin at the bottom left, the window's at the top left.
        return {center.x, game.engine().input().screenSize().y - center.y};
    }
    static void Push(Uint32 type, glm::vec2 at) {
        SDL_Event event{};
        event.type = type;
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }

    std::deque<std::function<bool(frontend::HeadlessGame&)>> m_steps;
};

std::int32_t Coins() {
    const auto* profile = TowerDefense::Game::GameManager::instance();
    return profile ? profile->coinsCurrency() : -1;
}
std::int32_t Gems() {
    const auto* profile = TowerDefense::Game::GameManager::instance();
    return profile ? profile->gemsCurrency() : -1;
}

// The shipped game in a 1280x720 window on a fresh data folder, up to its main page.
class WindowServices : public ::testing::Test {
protected:
    WindowServices() {
        testing_support::UseSilentAudio();
        options.game.dataDir = data.path();
        options.game.deviceId = "window-services-test";
        player.Wait(3);
        player.Click("/Menu/Start/PlayButton");
    }

    void Play() {
        options.afterFrame = [this](frontend::HeadlessGame& game) { return player.AfterFrame(game); };
        std::ostringstream err;
        EXPECT_EQ(frontend::RunDesktop(options, err), 0) << err.str();
        EXPECT_TRUE(player.finished()) << "the window closed before the player was done";
    }

    testing_support::TempFolder data;
    frontend::DesktopOptions options;
    WindowPlayer player;
};

TEST_F(WindowServices, ARewardedVideoPlaysToItsEndAndPays) {
    if (!UnderXvfb()) GTEST_SKIP() << "runs under Xvfb (WindowServices.RewardedVideoUnderXvfb)";
    player.WaitFor("the starting coins", [](auto&) { return Coins() == 100; });
    player.Click("/Menu/Main/Body/FreeCoinsButton");
    player.WaitFor("the video overlay", [](frontend::HeadlessGame& game) {
        return game.engine().scenes().active().Find("RewardedAdOverlay") != nullptr;
    });
    // The video lasts three seconds of real time; nothing but waiting completes it.
    player.WaitFor("the reward of the watched video", [](auto&) { return Coins() == 200; });
    Play();
}

TEST_F(WindowServices, APurchaseFromTheStorePageCompletes) {
    if (!UnderXvfb()) GTEST_SKIP() << "runs under Xvfb (WindowServices.PurchaseUnderXvfb)";
    player.Click("/Menu/Main/Body/ShopButton");
    player.WaitFor("the starting gems", [](auto&) { return Gems() == 10; });
    player.Click("/Menu/Shop/Packs/Gems_550/Button");
    player.WaitFor("the bought gems", [](auto&) { return Gems() == 560; });
    Play();
}

TEST_F(WindowServices, ALinkOpensThroughTheDesktopOpener) {
    if (!UnderXvfb()) GTEST_SKIP() << "runs under Xvfb (WindowServices.LinkUnderXvfb)";
    const char* record = std::getenv("VORTHANIX_OPENED_RECORD");
    ASSERT_NE(record, nullptr);
    player.Click("/Menu/Main/Body/FacebookButton");
    player.WaitFor("the opener's record", [record](auto&) {
        std::ifstream in(record);
        std::string line;
        return std::getline(in, line) && !line.empty();
    });
    Play();
    std::ifstream in(record);
    std::string opened;
    std::getline(in, opened);
    EXPECT_NE(opened.find("https://"), std::string::npos) << opened;
}

TEST(WindowServicesUnderXvfb, RewardedVideo) {
    RunUnderXvfb("ARewardedVideoPlaysToItsEndAndPays");
}

TEST(WindowServicesUnderXvfb, Purchase) {
    RunUnderXvfb("APurchaseFromTheStorePageCompletes");
}

TEST(WindowServicesUnderXvfb, Link) {
    using ::testing::Test;
    // The opener is a recorder: a script that writes the address it was given.
    testing_support::TempFolder folder;
    const auto opener = folder.path() / "record-opener";
    const auto record = folder.path() / "opened.txt";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << record.string() << ".part'\nmv '"
                          << record.string() << ".part' '" << record.string() << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    RunUnderXvfb(
        "ALinkOpensThroughTheDesktopOpener",
        "VORTHANIX_OPENER='" + opener.string() + "' VORTHANIX_OPENED_RECORD='" + record.string() + "'");
    if (Test::IsSkipped()) return;
    std::ifstream in(record);
    std::string opened;
    EXPECT_TRUE(std::getline(in, opened)) << "the opener was never started";
}

}  // namespace
