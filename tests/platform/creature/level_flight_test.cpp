#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/ScreenRect.h"
#include "frontend/headless/HeadlessGame.h"
#include "game/level/LevelManagerNew.h"
#include "tests/support/EngineFixture.h"

namespace {

// The shipped first story level, flown by held keys as a player would.
class LevelFlightTest : public ::testing::Test {
protected:
    LevelFlightTest() {
        options.contentDir = VORTHANIX_CONTENT_DIR;
        options.dataDir = data.path();
        options.deviceId = "flight-test";
    }

    // Holds exactly the keys in `wanted`, releasing the others it held.
    void HoldOnly(engine::Input& input, const std::set<std::string>& wanted) {
        for (const std::string& key : held)
            if (!wanted.count(key)) input.ReleaseKey(key);
        for (const std::string& key : wanted)
            if (!held.count(key)) input.HoldKey(key);
        held = wanted;
    }

    // The keys a player would hold to head for `target`: turn towards it, climb or dive to its height.
    static std::set<std::string> KeysTowards(const engine::Transform& dragon, glm::vec3 target) {
        std::set<std::string> keys;
        const glm::vec3 to = target - dragon.position();
        const glm::vec3 forward = dragon.forward();
        const float turn = forward.z * to.x - forward.x * to.z;  // > 0: the target is to the right
        const float ahead = forward.x * to.x + forward.z * to.z;
        if (std::abs(turn) > 0.04f * glm::length(glm::vec2(to.x, to.z)) || ahead < 0)
            keys.insert(turn >= 0 ? "D" : "A");
        if (to.y > 0.3f) keys.insert("W");
        if (to.y < -0.3f) keys.insert("S");
        return keys;
    }

    testing_support::TempFolder data;
    frontend::GameOptions options;
    std::set<std::string> held;
};

// A shipped dragon level and the roster index of the dragon chosen for it.
struct Flight {
    const char* scene;
    int levelNumber;  // index in the story list (what level selection stores)
    int dragon;
    const char* shown;
};

void PrintTo(const Flight& flight, std::ostream* out) {
    *out << flight.scene << " with " << flight.shown;
}

class ShippedLevelFlightTest : public LevelFlightTest, public ::testing::WithParamInterface<Flight> {};

TEST_P(ShippedLevelFlightTest, FlyingThroughEveryCheckpointWinsTheLevel) {
    const Flight flight = GetParam();
    frontend::HeadlessGame game(options);
    ASSERT_TRUE(game.Start());
    game.RunFrames(2);
    ASSERT_EQ(game.engine().scenes().activeName(), "MainMenu");
    game.engine().settings().SetInt("LevelNumber", flight.levelNumber);
    game.engine().settings().SetInt("Dragon", flight.dragon);
    ASSERT_TRUE(game.engine().scenes().LoadNow(flight.scene));
    game.RunFrames(1);
    engine::SceneManager& scenes = game.engine().scenes();
    engine::SceneObject* dragon = scenes.Find(std::string("/Dragons/") + flight.shown);
    ASSERT_NE(dragon, nullptr);
    ASSERT_TRUE(dragon->activeInHierarchy());
    // The view is the shown dragon's own chase camera.
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->sceneObject().parent(), dragon);

    std::vector<const engine::SceneObject*> checkpoints;
    for (const auto& child : scenes.Find("/Checkpoints")->children())
        checkpoints.push_back(child.get());
    ASSERT_FALSE(checkpoints.empty());
    std::size_t taken = 0;
    // Every level gives at least 75 seconds; stop well after the longest of them would be over.
    for (int frame = 0; frame < 60 * 200 && taken < checkpoints.size(); ++frame) {
        if (!checkpoints[taken]->activeSelf()) {
            ++taken;
            continue;
        }
        HoldOnly(game.engine().input(),
                 KeysTowards(dragon->transform(), checkpoints[taken]->transform().position()));
        game.RunFrame();
    }
    HoldOnly(game.engine().input(), {});
    game.RunFrames(2);
    EXPECT_EQ(taken, checkpoints.size()) << "checkpoints flown through";
    const auto* level = scenes.Find("/LevelManager")->GetComponent<LevelManagerNew>();
    EXPECT_EQ(level->levelState(), MyLevelState::Win) << "won in time";
    EXPECT_TRUE(scenes.Find("/EndScreen/Panel")->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(EveryDragonLevel, ShippedLevelFlightTest,
                         ::testing::Values(Flight{"Level1", 0, 0, "Ember"}, Flight{"Level2", 1, 1, "Frost"},
                                           Flight{"Level3", 2, 2, "Storm"}, Flight{"Level4", 3, 0, "Ember"},
                                           Flight{"Level5", 4, 1, "Frost"}, Flight{"Hunt1", 0, 2, "Storm"},
                                           Flight{"Hunt2", 0, 0, "Ember"}, Flight{"Hunt3", 0, 3, "Shade"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Where a finger touches the middle of the widget at `path`.
glm::vec2 MiddleOf(engine::SceneManager& scenes, const std::string& path) {
    const engine::SceneObject* widget = scenes.Find(path);
    EXPECT_NE(widget, nullptr) << path;
    return widget ? widget->GetComponent<engine::ScreenRect>()->screenRect().center() : glm::vec2(0);
}

TEST_F(LevelFlightTest, TheShownDragonsTouchControlsSteerIt) {
    frontend::HeadlessGame game(options);
    ASSERT_TRUE(game.Start());
    game.RunFrames(2);
    game.engine().settings().SetInt("Dragon", 1);
    ASSERT_TRUE(game.engine().scenes().LoadNow("Level1"));
    game.RunFrames(1);
    engine::SceneManager& scenes = game.engine().scenes();
    const engine::SceneObject* frost = scenes.Find("/Dragons/Frost");
    ASSERT_TRUE(frost->activeInHierarchy());
    EXPECT_FALSE(scenes.Find("/Dragons/Ember/TouchControls")->activeInHierarchy());
    engine::Input& input = game.engine().input();

    // The joystick dragged to the right turns the dragon right.
    const glm::vec2 stick = MiddleOf(scenes, "/Dragons/Frost/TouchControls/Joystick");
    input.TouchDown(0, stick.x, stick.y);
    game.RunFrames(1);
    input.TouchMove(0, stick.x + 300, stick.y);
    game.RunSeconds(0.5);
    input.TouchUp(0, stick.x + 300, stick.y);
    game.RunFrames(1);
    EXPECT_GT(frost->transform().forward().x, 0.6f) << "turned right";

    // A tap on the jump button lifts it.
    const float height = frost->transform().position().y;
    const glm::vec2 jump = MiddleOf(scenes, "/Dragons/Frost/TouchControls/JumpButton");
    input.TouchDown(0, jump.x, jump.y);
    game.RunFrames(1);
    input.TouchUp(0, jump.x, jump.y);
    game.RunSeconds(0.5);
    EXPECT_GT(frost->transform().position().y, height + 2.0f) << "jumped";
}

TEST_F(LevelFlightTest, TheLevelsScreenshotShowsItsCheckpoints) {
    frontend::HeadlessGame game(options);
    ASSERT_TRUE(game.Start());
    game.RunFrames(2);
    ASSERT_TRUE(game.engine().scenes().LoadNow("Level1"));
    game.RunFrames(2);
    engine::render::DrawList list;
    engine::render::FrameRecorder().Record(game.engine(), list);
    engine::render::Offscreen frame(1280, 720);
    frame.Paint(list);
    for (int i = 1; i <= 4; ++i) {
        const std::string path = "/Checkpoints/Checkpoint" + std::to_string(i);
        const engine::render::ShapeDraw* checkpoint = list.FindShape(path);
        ASSERT_NE(checkpoint, nullptr) << path;
        // A ring: its middle is open, so look along the middle row from its left edge for the ring itself.
        const engine::Rect& bounds = checkpoint->screenBounds;
        const int row = 720 - static_cast<int>(bounds.center().y);
        engine::Color pixel = engine::Color::Black();
        for (int x = static_cast<int>(bounds.min.x); x <= static_cast<int>(bounds.min.x) + 8; ++x)
            if (const engine::Color seen = frame.PixelAt(x, row); seen.b - seen.r > pixel.b - pixel.r)
                pixel = seen;
        // The checkpoints' glowing cyan: much more blue and green than red.
        EXPECT_GT(pixel.b, pixel.r + 0.3f) << path;
        EXPECT_GT(pixel.g, pixel.r + 0.2f) << path;
    }
}

}  // namespace
