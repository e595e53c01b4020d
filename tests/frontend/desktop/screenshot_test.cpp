/*
 * Pictures are taken through WriteScreenshot, read back from the PNG and checked pixel by pixel,
 * with no window involved. The fixture points the options at the small test scene and at a file in
 * the temporary data folder. A test then changes what it needs, calls Take and looks at the return
 * code, the messages and the file. The parser for sizes such as "1280x720" is tested on its own.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "frontend/desktop/Screenshot.h"
#include "tests/frontend/desktop/DesktopFixture.h"

namespace {

using testing_support::DesktopTest;

// A decoded image that frees its pixels with stb's own function. `At` returns the four RGBA bytes
// of a pixel, rows counted from the top; it checks no bounds and needs loaded pixels. In a picture
// 640 wide, (5, 355) starts at byte (355 * 640 + 5) * 4 = 908820.
struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    const unsigned char* At(int x, int y) const { return pixels.get() + (y * width + x) * 4; }
};

// The last argument makes stb deliver four channels whatever the file holds, which `At` relies on.
// A file that cannot be read leaves `pixels` null, so callers assert on it before looking at any
// pixel.
Picture Read(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4));
    return picture;
}

class ScreenshotTest : public DesktopTest {
protected:
    // The base constructor has already run, so the scene file is written and `game` is filled in
    // when it is copied here.
    ScreenshotTest() {
        options.game = game;
        options.out = data.path() / "shot.png";
    }
    // Messages pile up in `out` and `err` over several calls; a test that takes more than one
    // picture empties them itself.
    int Take() { return frontend::WriteScreenshot(options, out, err); }

    frontend::ScreenshotOptions options;
    std::ostringstream out, err;
};

TEST_F(ScreenshotTest, ASceneIsDrawnToAPngWithoutADisplay) {
    options.width = 640;
    options.height = 360;
    ASSERT_EQ(Take(), 0) << err.str();
    EXPECT_NE(out.str().find("shot.png (640x360)"), std::string::npos) << out.str();
    const Picture picture = Read(options.out);
    ASSERT_NE(picture.pixels, nullptr);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 360);
    // The box in the middle, the camera's background at the edge.
    EXPECT_GT(picture.At(320, 200)[0], 100);
    EXPECT_LT(picture.At(320, 200)[1], 10);
    // The blue byte of the camera's #3366CC, near the bottom left where neither the box nor the
    // title reaches.
    EXPECT_EQ(picture.At(5, 355)[2], 0xCC);
    // The title: white letters on the dark panel at the top centre, the panel's colour beside them.
    int white = 0;
    // The area is that of the 800 x 120 title at half size, as 360 lines are half of 720: 400
    // wide, centred from x = 120 to 520, and 60 high.
    for (int y = 0; y < 60; ++y)
        for (int x = 120; x < 520; ++x)
            white += picture.At(x, y)[0] > 200 && picture.At(x, y)[2] > 200;
    EXPECT_GT(white, 300);
    EXPECT_EQ(picture.At(125, 3)[0], 0x10);
}

TEST_F(ScreenshotTest, AScriptRunsBeforeThePicture) {
    options.script = data.path() / "green.scn";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before Take reads it.
    std::ofstream(*options.script) << "set /Box ShapeRenderer.color \"#00FF00FF\"\nframes 1\n";
    ASSERT_EQ(Take(), 0) << err.str();
    const Picture picture = Read(options.out);
    ASSERT_NE(picture.pixels, nullptr);
    EXPECT_GT(picture.At(640, 400)[1], 100) << "the box turned green";
    EXPECT_LT(picture.At(640, 400)[0], 10);
}

TEST_F(ScreenshotTest, FailuresAreToldAndWriteNothing) {
    struct Case {
        const char* what;
        std::function<void(frontend::ScreenshotOptions&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"unknown scene", [](auto& o) { o.scene = "Nowhere"; }, "the scene Nowhere could not be loaded"},
        {"bad size", [](auto& o) { o.width = 0; }, "0x720"},
        {"missing script", [&](auto& o) { o.script = data.path() / "none.scn"; }, "none.scn"},
        {"unwritable file", [&](auto& o) { o.out = data.path() / "no" / "such" / "shot.png"; },
         "no/such/shot.png"},
    };
    for (const Case& c : cases) {
        // Starting from fresh options keeps one case's change out of the next, so each failure has
        // a single cause.
        options = {};
        options.game = game;
        options.out = data.path() / "failed.png";
        c.change(options);
        err.str("");
        EXPECT_EQ(Take(), 1) << c.what;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.what << ": " << err.str();
        EXPECT_FALSE(std::filesystem::exists(data.path() / "failed.png")) << c.what;
    }
}

// The whole text must be two positive numbers joined by one "x": a zero, a sign, a space or a
// third number is refused.
TEST(ScreenshotSize, ReadsWidthByHeight) {
    int width = 0, height = 0;
    EXPECT_TRUE(frontend::ParseSize("1280x720", width, height));
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    for (const char* bad : {"", "1280", "x720", "1280x", "0x720", "-5x3", "12x34x5", "axb", "1280 x 720"})
        EXPECT_FALSE(frontend::ParseSize(bad, width, height)) << bad;
}

}  // namespace

namespace {

// Without --data-dir a picture is taken on a fresh temporary data folder, never on the player's own.
TEST_F(ScreenshotTest, WithoutADataFolderThePlayersOwnIsLeftAlone) {
    testing_support::TempFolder home;
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be good once setenv changes the
    // variable.
    const std::string kept = before ? before : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    options.game.dataDir.clear();
    options.script = data.path() / "write.scn";
    // The setting has to survive the restart, so the temporary folder must last for the whole run
    // and not just for one start of the game.
    std::ofstream(*options.script) << "setting probe int 1\nrestart\nexpect setting probe 1\n";
    // The result is kept and checked after the environment is put back: a failing ASSERT leaves
    // the test at once and would leave the changed variable to later tests.
    const int result = Take();
    if (before)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(result, 0) << err.str();
    EXPECT_FALSE(std::filesystem::exists(home.path() / "vorthanix")) << "the player's data folder was used";
}

}  // namespace
