#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "frontend/desktop/Desktop.h"
#include "tests/frontend/desktop/DesktopFixture.h"

namespace {

using testing_support::DesktopTest;

TEST_F(DesktopTest, TheWindowRunsFramesOfTheGameAndEnds) {
    frontend::DesktopOptions options;
    options.game = game;
    options.width = 480;
    options.height = 270;
    options.frames = 5;
    // Run again under Xvfb by the test below, this is a real window on a real display.
    if (std::getenv("VORTHANIX_UNDER_XVFB")) {
        EXPECT_TRUE(frontend::DisplayAvailable());
    }
    std::ostringstream err;
    EXPECT_EQ(frontend::RunDesktop(options, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
}

TEST(DesktopDisplay, TheDummyDriverIsNoDisplay) {
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
    EXPECT_FALSE(frontend::DisplayAvailable());
}

TEST_F(DesktopTest, AWindowThatCannotBeMadeOrAMissingSceneIsTold) {
    frontend::DesktopOptions options;
    options.game = game;
    options.frames = 1;
    std::ostringstream err;
    options.width = 0;
    EXPECT_EQ(frontend::RunDesktop(options, err), 1);
    EXPECT_NE(err.str().find("0x720"), std::string::npos) << err.str();
    options.width = 320;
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
    // programs) do not race for the same free number.
    const std::string firstDisplay = std::to_string(100 + ::getpid() % 5000);
    const std::string command =
        "VORTHANIX_UNDER_XVFB=1 SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -n " +
        firstDisplay + " -s '-screen 0 1280x720x24' '" + self +
        "' --gtest_filter=DesktopTest.TheWindowRunsFramesOfTheGameAndEnds";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
