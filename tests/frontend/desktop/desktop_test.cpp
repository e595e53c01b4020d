#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/base/Color.h"
#include "frontend/desktop/Desktop.h"
#include "tests/frontend/desktop/DesktopFixture.h"

namespace {

using testing_support::DesktopTest;

// The window draws with OpenGL, which needs a display: these run in the run under Xvfb started below.
class DesktopWindowTest : public DesktopTest {
protected:
    void SetUp() override {
        if (!std::getenv("VORTHANIX_UNDER_XVFB")) GTEST_SKIP() << "run under Xvfb by DesktopWindow";
        ASSERT_TRUE(frontend::DisplayAvailable());
        options.game = game;
        options.width = 480;
        options.height = 270;
    }
    frontend::DesktopOptions options;
};

TEST_F(DesktopWindowTest, TheWindowRunsFramesOfTheGameAndEnds) {
    options.frames = 5;
    std::ostringstream err;
    EXPECT_EQ(frontend::RunDesktop(options, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
}

// The window's pixel at (x, y), top-left origin, read from the frame just drawn.
engine::Color WindowPixel(int x, int y) {
    unsigned char rgba[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, 270 - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1.0f};
}

// The scene's box fills the middle; F3 brings the timing panel up in the middle of the bottom edge and takes
// it away again.
TEST_F(DesktopWindowTest, TheWindowShowsTheWorldAndF3TogglesTheTimingOverlay) {
    int frame = 0;
    std::vector<engine::Color> middle, bottom;
    options.afterFrame = [&](frontend::HeadlessGame&) {
        ++frame;
        if (frame == 3 || frame == 7) {
            SDL_Event press{};
            press.type = SDL_KEYDOWN;
            press.key.keysym.sym = SDLK_F3;
            SDL_PushEvent(&press);
        }
        return frame < 10;
    };
    options.afterDraw = [&] {
        middle.push_back(WindowPixel(240, 135));
        bottom.push_back(WindowPixel(240, 265));
    };
    std::ostringstream err;
    ASSERT_EQ(frontend::RunDesktop(options, err), 0) << err.str();
    ASSERT_EQ(bottom.size(), 10u);
    EXPECT_GT(middle[1].r, 0.3f) << "the red box";
    EXPECT_LT(middle[1].g, 0.1f) << "the red box";
    const auto dark = [](const engine::Color& c) { return c.r + c.g + c.b < 0.5f; };
    EXPECT_FALSE(dark(bottom[2])) << "the world before F3";
    EXPECT_TRUE(dark(bottom[5])) << "the panel after F3";
    EXPECT_FALSE(dark(bottom[9])) << "the world after F3 again";
}

TEST(DesktopDisplay, TheDummyDriverIsNoDisplay) {
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
    EXPECT_FALSE(frontend::DisplayAvailable());
}

TEST_F(DesktopTest, AWindowOfNoSizeOrWithoutADisplayIsTold) {
    frontend::DesktopOptions options;
    options.game = game;
    options.frames = 1;
    std::ostringstream err;
    options.width = 0;
    EXPECT_EQ(frontend::RunDesktop(options, err), 1);
    EXPECT_NE(err.str().find("0x720"), std::string::npos) << err.str();
    if (std::getenv("VORTHANIX_UNDER_XVFB")) return;
    options.width = 320;
    err.str("");
    EXPECT_EQ(frontend::RunDesktop(options, err), 1) << "the dummy driver has no OpenGL";
    EXPECT_NE(err.str().find("cannot open a window"), std::string::npos) << err.str();
}

TEST_F(DesktopWindowTest, AMissingFirstSceneIsTold) {
    options.frames = 1;
    std::ostringstream err;
    options.game.firstScene = "Nowhere";
    err.str("");
    EXPECT_EQ(frontend::RunDesktop(options, err), 1);
    EXPECT_NE(err.str().find("first scene could not be loaded"), std::string::npos) << err.str();
}

// Under a real X server the same run opens a real window. The test runs itself again under Xvfb with only
// the window test selected and the X11 video driver.
TEST(DesktopWindow, StartsRendersAndQuitsUnderXvfb) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (std::getenv("VORTHANIX_UNDER_XVFB")) GTEST_SKIP() << "already the run under Xvfb";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Display numbers are searched from one of our own, so runs in parallel (other checkouts, other test
    // programs) do not race for the same free number. Several windows open one after another: without
    // -noreset the server resets when the last one closes and may refuse the next while it does.
    const std::string firstDisplay = std::to_string(100 + ::getpid() % 5000);
    const std::string command =
        "VORTHANIX_UNDER_XVFB=1 SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -n " +
        firstDisplay + " -s '-noreset -screen 0 1280x720x24' '" + self +
        "' --gtest_filter=DesktopWindowTest.*";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
