#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Offscreen.h"
#include "engine/render/gl/EglContext.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/mesh/SkyGradient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/FramePixels.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using testing_support::PixelOf;
using testing_support::PixelsUnlike;
using testing_support::RenderTest;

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

// A level camera looks straight ahead: the middle row is the horizon, the top row is well on the way to the
// zenith, and the land (a plane under the camera) hides the sky below the horizon.
TEST_F(RenderTest, TheSkyTurnsFromItsHorizonColourToItsZenithColourUpwards) {
    auto& sky = scene().CreateObject("Sky").AddComponent<engine::SkyGradient>();
    sky.zenith = {0.0f, 0.0f, 1.0f, 1.0f};
    sky.horizon = {1.0f, 1.0f, 0.0f, 1.0f};
    AddShape("Land", engine::Shape::Plane, {0, -2, 0}, {0, 1, 0, 1}, glm::vec3(50.0f));
    camera->fieldOfView = 60.0f;
    engine::render::Offscreen frame(320, 180);
    frame.Paint(Record());
    const engine::Color top = frame.PixelAt(160, 0), middle = frame.PixelAt(160, 88),
                        bottom = frame.PixelAt(160, 178);
    EXPECT_GT(middle.r, 0.8f) << "the horizon colour at the level of the eye";
    EXPECT_LT(middle.b, 0.3f);
    EXPECT_GT(top.b, 0.6f) << "the zenith colour taking over higher up";
    EXPECT_LT(top.r, middle.r - 0.4f);
    EXPECT_GT(bottom.g, bottom.b + 0.2f) << "the land covers the sky";
    EXPECT_LT(bottom.r, 0.5f);
}

// Two slabs cross in an X: to the left of the crossing one is nearer, to the right the other. Sorting whole
// objects by distance gets one side wrong; the depth buffer gets both right.
TEST_F(RenderTest, WhereTwoObjectsCrossTheNearerOneShowsOnEachSide) {
    const glm::ivec2 size{320, 180};
    engine().input().SetScreenSize(glm::vec2(size));
    for (const auto& [name, color, degrees] : {std::tuple{"Red", engine::Color{1, 0, 0, 1}, 30.0f},
                                               std::tuple{"Green", engine::Color{0, 1, 0, 1}, -30.0f}}) {
        engine::SceneObject& slab = AddShape(name, engine::Shape::Box, {0, 0, 0}, color, {6, 1, 0.2f});
        slab.transform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
        slab.GetComponent<engine::ShapeRenderer>()->emissive = true;
    }
    engine::render::Offscreen frame(size.x, size.y);
    frame.Paint(Record());
    // Red turns its right end towards the camera (at z = -10), green its left end.
    for (const auto& [x, red] : {std::pair{-1.5f, false}, std::pair{1.5f, true}}) {
        const glm::ivec2 at = PixelOf(*camera, {x, 0, 0}, size);
        const engine::Color pixel = frame.PixelAt(at.x, at.y);
        EXPECT_GT(red ? pixel.r : pixel.g, 0.9f) << "at x " << x;
        EXPECT_LT(red ? pixel.g : pixel.r, 0.1f) << "at x " << x;
    }
}

// See-through glass shows what is behind it, whatever order things were added in; behind a solid wall it is
// hidden.
TEST_F(RenderTest, SeeThroughMeshesBlendOverWhatIsBehindAndHideBehindSolids) {
    const glm::ivec2 size{160, 90};
    engine().input().SetScreenSize(glm::vec2(size));
    const auto add = [&](const char* name, glm::vec3 at, engine::Color color) {
        AddShape(name, engine::Shape::Box, at, color, {2, 2, 0.1f})
            .GetComponent<engine::ShapeRenderer>()
            ->emissive = true;
    };
    add("Glass", {-1.5f, 0, 0}, {1, 0, 0, 0.5f});
    add("Back", {-1.5f, 0, 2}, {0, 1, 0, 1});
    add("HiddenGlass", {1.5f, 0, 2}, {1, 0, 0, 0.5f});
    add("Wall", {1.5f, 0, 0}, {0, 0, 1, 1});
    engine::render::Offscreen frame(size.x, size.y);
    frame.Paint(Record());
    const glm::ivec2 left = PixelOf(*camera, {-1.5f, 0, 0}, size);
    const engine::Color mixed = frame.PixelAt(left.x, left.y);
    EXPECT_NEAR(mixed.r, 0.5f, 0.05f);
    EXPECT_NEAR(mixed.g, 0.5f, 0.05f);
    const glm::ivec2 right = PixelOf(*camera, {1.5f, 0, 0}, size);
    const engine::Color wall = frame.PixelAt(right.x, right.y);
    EXPECT_GT(wall.b, 0.95f);
    EXPECT_LT(wall.r, 0.05f) << "the glass behind the wall does not show";
}

// A box standing on white ground, seen from above and in front, with a title in the top-left corner.
class LitSceneTest : public RenderTest {
protected:
    static constexpr glm::ivec2 kSize{320, 240};

    LitSceneTest() {
        engine().input().SetScreenSize(glm::vec2(kSize));
        cameraObject->transform().SetPosition({0, 10, -6});
        cameraObject->transform().LookAt({0, 0, 0});
        AddShape("Ground", engine::Shape::Plane, {0, 0, 0}, engine::Color::White(), {30, 1, 30});
        AddShape("Box", engine::Shape::Box, {0, 1.5f, 0}, {0.2f, 0.2f, 0.8f, 1});
        engine::SceneObject& canvasObject = scene().CreateObject("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        engine::SceneObject& label = canvasObject.CreateChild("Title");
        auto& rect = label.AddComponent<engine::ScreenRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.size = {600, 160};  // canvas units of a 1280 x 720 screen: 150 x 40 pixels here
        auto& text = label.AddComponent<engine::Text>();
        text.text = "VORTHANIX";
        text.fontSize = 100;
        text.color = {0, 0, 0, 1};
    }
    float Brightness(const engine::render::Offscreen& frame, glm::vec3 world) const {
        const glm::ivec2 at = PixelOf(*camera, world, kSize);
        const engine::Color c = frame.PixelAt(at.x, at.y);
        return c.r + c.g + c.b;
    }
    // The sun stands to the left (-x) and in front (-z) of the scene, high up: the box's shadow falls on
    // the ground to its right and behind it, and the ground on the sun's side stays lit.
    void ExpectTheShadowAwayFromTheSun(const engine::render::Offscreen& frame) const {
        const float shaded = Brightness(frame, {0.7f, 0, 0.9f});
        const float sunSide = Brightness(frame, {-0.7f, 0, -0.9f});
        const float open = Brightness(frame, {4, 0, 4});
        EXPECT_LT(shaded, 0.7f * sunSide) << "shaded " << shaded << ", sun side " << sunSide;
        EXPECT_NEAR(sunSide, open, 0.1f) << "the sun's side is lit as open ground";
    }
};

TEST_F(LitSceneTest, TheShadowOfABoxFallsOnTheGroundAwayFromTheSun) {
    engine::render::Offscreen frame(kSize.x, kSize.y);
    frame.Paint(Record());
    ExpectTheShadowAwayFromTheSun(frame);
}

// Phones and tablets have OpenGL ES 3.0: the same frame drawn in such a context shows the lit box, its
// shadow and the title.
TEST_F(LitSceneTest, AFrameDrawsInAnOpenGlEs3Context) {
    engine::render::Offscreen frame(kSize.x, kSize.y, engine::render::gl::GlApi::Es);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(glGetString(GL_VERSION))).substr(0, 11),
              "OpenGL ES 3")
        << "an ES context";
    frame.Paint(Record());
    ExpectTheShadowAwayFromTheSun(frame);
    const glm::ivec2 top = PixelOf(*camera, {0, 2, 0}, kSize);
    const engine::Color lid = frame.PixelAt(top.x, top.y);
    EXPECT_GT(lid.b, lid.r + 0.3f) << "the box, lit";
    // The title's letters are black; nothing else beside them is.
    EXPECT_LT(PixelsUnlike(frame, 0, 0, 150, 40, engine::Color::Black()), 150 * 40 - 100) << "the title";
    EXPECT_EQ(PixelsUnlike(frame, 160, 0, 320, 40, engine::Color::Black()), 160 * 40);
}

// 2,000 agents and 100 towers of two meshes each come to a few draw calls: one for every mesh and pass.
TEST_F(RenderTest, RepeatedMeshesAreDrawnInstanced) {
    cameraObject->transform().SetPosition({0, 60, -60});
    cameraObject->transform().LookAt({0, 0, 0});
    for (int i = 0; i < 2000; ++i)
        AddShape("Agent" + std::to_string(i), engine::Shape::Capsule,
                 {static_cast<float>(i % 50) - 25, 1, static_cast<float>(i / 50) - 20}, {0.8f, 0.3f, 0.2f, 1},
                 glm::vec3(0.4f));
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 at{static_cast<float>(i % 10) * 4 - 20, 0, static_cast<float>(i / 10) * 4 - 20};
        AddShape("Tower" + std::to_string(i), engine::Shape::Cylinder, at, {0.6f, 0.6f, 0.6f, 1});
        AddShape("Top" + std::to_string(i), engine::Shape::Sphere, at + glm::vec3(0, 1.5f, 0),
                 {0.9f, 0.8f, 0.2f, 1});
    }
    engine::render::Offscreen frame(160, 90);
    engine().input().SetScreenSize({160, 90});
    frame.Paint(Record());
    EXPECT_EQ(frame.stats().instances, 2200);
    EXPECT_LE(frame.stats().drawCalls, 8) << "shadow and lit pass of three meshes, and the UI";
}

// Every shader builds in an OpenGL ES 3.0 context, and in a desktop one through its ES compatibility.
TEST(Shaders, CompileAsOpenGlEs3) {
    const auto es = engine::render::gl::EglContext::Acquire(engine::render::gl::GlApi::Es);
    for (const auto* shaders : engine::render::gl::kAllShaders)
        EXPECT_NO_THROW(engine::render::gl::ShaderProgram(shaders->name, shaders->vertex, shaders->fragment))
            << shaders->name;
    const auto desktop = engine::render::gl::EglContext::Acquire();
    ASSERT_TRUE(epoxy_has_gl_extension("GL_ARB_ES3_compatibility"));
    for (const auto* shaders : engine::render::gl::kAllShaders)
        EXPECT_NO_THROW(engine::render::gl::ShaderProgram(shaders->name, shaders->vertex, shaders->fragment,
                                                          engine::render::gl::GlslDialect::Es))
            << shaders->name;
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

// Texts come from one atlas: a frame of texts and panels is one draw call, and once new texts have filled
// the atlas many times over, the texts of the frame are still drawn where they belong.
TEST_F(RenderTest, TextsShareOneAtlasThatRefillsWhenFull) {
    camera->SetEnabled(false);
    engine::SceneObject& canvasObject = scene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    std::vector<engine::Text*> labels;
    for (int row = 0; row < 4; ++row) {
        engine::SceneObject& label = canvasObject.CreateChild("Label" + std::to_string(row));
        auto& rect = label.AddComponent<engine::ScreenRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        label.transform().SetLocalPosition({0, -180.0f * row, 0});
        rect.size = {1280, 170};
        label.AddComponent<engine::Image>().color = {0.2f, 0.2f, 0.3f, 1};
        labels.push_back(&label.AddComponent<engine::Text>());
        labels.back()->fontSize = 120;
    }
    engine::render::Offscreen frame(1280, 720);
    for (int round = 0; round < 40; ++round) {
        for (int row = 0; row < 4; ++row)
            labels[row]->text = "Round " + std::to_string(round) + " row " + std::to_string(row);
        frame.Paint(Record());
    }
    EXPECT_EQ(frame.stats().drawCalls, 1);
    for (int row = 0; row < 4; ++row)
        EXPECT_GT(PixelsUnlike(frame, 0, 180 * row, 1280, 180 * row + 170, {0.2f, 0.2f, 0.3f, 1}), 2000)
            << "the letters of row " << row;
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

// A rich text draws its bold runs bold and none of its tags; wrapped, it keeps within its rectangle.
TEST_F(RenderTest, RichTextDrawsBoldRunsAndNoTags) {
    camera->SetEnabled(false);
    engine::SceneObject& canvasObject = scene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::SceneObject& label = canvasObject.CreateChild("Body");
    auto& rect = label.AddComponent<engine::ScreenRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.size = {1280, 100};
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 60;
    engine::render::Offscreen frame(1280, 720);
    auto ink = [&](const std::string& shown, bool rich) {
        text.text = shown;
        text.richText = rich;
        frame.Paint(Record());
        return PixelsUnlike(frame, 0, 0, 1280, 720, engine::Color::Black());
    };
    const int plain = ink("VORTHANIX", false);
    EXPECT_NEAR(ink("<i></i>VORTHANIX", true), plain, plain * 0.05) << "the tags leave no ink";
    EXPECT_GT(ink("<i></i>VORTHANIX", false), plain * 1.2) << "without markup the tags are text";
    EXPECT_GT(ink("<b>VORTHANIX</b>", true), plain * 1.15) << "bold letters are heavier";

    rect.size = {300, 300};
    text.fontSize = 30;
    ink("<b>Slow Factor:</b> 30% for every enemy in range", true);
    EXPECT_EQ(PixelsUnlike(frame, 305, 0, 1280, 720, engine::Color::Black()), 0)
        << "nothing beyond its width";
    EXPECT_GT(PixelsUnlike(frame, 0, 180, 300, 300, engine::Color::Black()), 100) << "the last lines";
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
