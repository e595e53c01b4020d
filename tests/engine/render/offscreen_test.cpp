#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <memory>

#include "engine/render/Offscreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using testing_support::RenderTest;

// Pixels inside the rectangle (top-left origin) that differ from `background` by more than a little.
int PixelsUnlike(const engine::render::Offscreen& frame, int x0, int y0, int x1, int y1,
                 engine::Color background) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color c = frame.PixelAt(x, y);
            if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) >
                0.3f)
                ++count;
        }
    return count;
}

TEST_F(RenderTest, TheOffscreenFrameShowsTheShapesWhereTheCameraSeesThem) {
    AddShape("Box", engine::Shape::Box, {0, 0, 0}, {1, 0, 0, 1}, glm::vec3(2.0f));
    engine::render::Offscreen frame(1280, 720);
    frame.Paint(Record());
    const engine::Color centre = frame.PixelAt(640, 360);
    EXPECT_GT(centre.r, 0.3f);
    EXPECT_LT(centre.g, 0.05f);
    const engine::Color corner = frame.PixelAt(5, 5);
    EXPECT_NEAR(corner.b, camera->backgroundColor.b, 0.01f);
    EXPECT_NEAR(corner.r, camera->backgroundColor.r, 0.01f);
}

TEST_F(RenderTest, TextIsDrawnInItsRectangleOnly) {
    camera->SetEnabled(false);
    engine::SceneObject& canvasObject = scene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::SceneObject& label = canvasObject.CreateChild("Title");
    auto& rect = label.AddComponent<engine::ScreenRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};  // top-left corner
    rect.size = {600, 100};
    auto& text = label.AddComponent<engine::Text>();
    text.text = "VORTHANIX";
    text.fontSize = 60;
    engine::render::Offscreen frame(1280, 720);
    frame.Paint(Record());
    EXPECT_GT(PixelsUnlike(frame, 0, 0, 600, 100, engine::Color::Black()), 1000);
    EXPECT_EQ(PixelsUnlike(frame, 0, 110, 1280, 720, engine::Color::Black()), 0);
    EXPECT_EQ(PixelsUnlike(frame, 610, 0, 1280, 100, engine::Color::Black()), 0);
}

TEST_F(RenderTest, ALongTextWrapsAtTheWidthOfItsRectangle) {
    camera->SetEnabled(false);
    engine::SceneObject& canvasObject = scene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::SceneObject& label = canvasObject.CreateChild("Body");
    auto& rect = label.AddComponent<engine::ScreenRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.size = {300, 300};
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Fly through every energy checkpoint before the time runs out";
    text.fontSize = 30;
    engine::render::Offscreen frame(1280, 720);
    frame.Paint(Record());
    EXPECT_EQ(PixelsUnlike(frame, 305, 0, 1280, 720, engine::Color::Black()), 0)
        << "nothing beyond its width";
    // Four lines or so, centred in the height: letters above and below the middle line.
    EXPECT_GT(PixelsUnlike(frame, 0, 60, 300, 120, engine::Color::Black()), 200);
    EXPECT_GT(PixelsUnlike(frame, 0, 180, 300, 240, engine::Color::Black()), 200);
}

TEST_F(RenderTest, TheFrameIsWrittenAsAPngThatReadsBackTheSame) {
    AddShape("Box", engine::Shape::Box, {0, 0, 0}, {0, 0, 1, 1}, glm::vec3(2.0f));
    engine::render::Offscreen frame(320, 200);
    engine().input().SetScreenSize({320, 200});
    frame.Paint(Record());
    const std::filesystem::path file = dataFolder() / "shot.png";
    std::string error;
    ASSERT_TRUE(frame.WritePng(file, error)) << error;
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    const unsigned char* centre = pixels.get() + (100 * 320 + 160) * 4;
    const engine::Color expected = frame.PixelAt(160, 100);
    EXPECT_EQ(centre[2], static_cast<unsigned char>(expected.b * 255 + 0.5f));
    EXPECT_GT(centre[2], 80);
    EXPECT_EQ(centre[3], 255);

    EXPECT_FALSE(frame.WritePng(dataFolder() / "missing" / "shot.png", error));
    EXPECT_NE(error.find("missing/shot.png"), std::string::npos) << error;
}

TEST(Offscreen, RefusesSizesItCannotMake) {
    EXPECT_THROW(engine::render::Offscreen(0, 10), std::invalid_argument);
    EXPECT_THROW(engine::render::Offscreen(10, 20000), std::invalid_argument);
}

}  // namespace
