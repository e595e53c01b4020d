// The looks of the shipped dragon and levels, seen through the offscreen frame as a player would see them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Offscreen.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "frontend/headless/HeadlessGame.h"
#include "platform/creature/DragonController.h"
#include "platform/creature/FlightPose.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

class DragonLooksTest : public ::testing::Test {
protected:
    DragonLooksTest() {
        options.contentDir = VORTHANIX_CONTENT_DIR;
        options.dataDir = data.path();
        options.deviceId = "looks-test";
    }

    // Starts the game and loads `scene` with the first dragon of the roster.
    engine::SceneObject& Open(frontend::HeadlessGame& game, const std::string& scene) {
        EXPECT_TRUE(game.Start());
        game.RunFrames(2);
        EXPECT_TRUE(game.engine().scenes().LoadNow(scene));
        game.RunFrames(1);
        engine::SceneObject* dragon = game.engine().scenes().Find("/Dragons/Ember");
        EXPECT_TRUE(dragon && dragon->activeInHierarchy());
        return *dragon;
    }

    // The world of the frame as it is now (without the screens over it), painted offscreen.
    void Paint(frontend::HeadlessGame& game, engine::render::Offscreen& frame) {
        game.engine().input().SetScreenSize({kWidth, kHeight});
        engine::render::DrawList list;
        engine::render::FrameRecorder().Record(game.engine(), list);
        list.ui.clear();
        frame.Paint(list);
    }

    testing_support::TempFolder data;
    frontend::GameOptions options;
};

int DifferingPixels(const engine::render::Offscreen& a, const engine::render::Offscreen& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const engine::Color p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.05f) ++differing;
        }
    return differing;
}

TEST_F(DragonLooksTest, TheWingsAreInAnotherPoseAQuarterFlapLater) {
    frontend::HeadlessGame game(options);
    engine::SceneObject& dragon = Open(game, "Level1");
    auto* player = dragon.GetComponent<engine::AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->IsPlaying("Flap")) << "a flying dragon beats its wings";
    engine::render::Offscreen up(kWidth, kHeight), level(kWidth, kHeight), again(kWidth, kHeight);
    player->SetNormalizedTime("Flap", 0.0f);
    Paint(game, up);
    player->SetNormalizedTime("Flap", 0.25f);
    Paint(game, level);
    player->SetNormalizedTime("Flap", 1.0f);  // a whole beat on: the same pose again
    Paint(game, again);
    // The wings span about a third of the frame: a changed pose moves hundreds of pixels.
    EXPECT_GT(DifferingPixels(up, level), 300);
    EXPECT_LT(DifferingPixels(up, again), 20);
}

TEST_F(DragonLooksTest, TheDragonFoldsItsWingsOnLandingAndBanksIntoTurns) {
    frontend::HeadlessGame game(options);
    engine::SceneObject& dragon = Open(game, "Level1");
    auto* pose = dragon.GetComponent<platform::FlightPose>();
    auto* renderer = dragon.GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(pose && renderer);
    engine::Input& input = game.engine().input();
    input.HoldKey("D");
    game.RunSeconds(0.5);
    EXPECT_LT(renderer->modelRotation.z, -10.0f) << "turning right dips the right wing";
    input.ReleaseKey("D");
    input.HoldKey("A");
    game.RunSeconds(1.0);
    EXPECT_GT(renderer->modelRotation.z, 10.0f) << "and turning left the left one";
    input.ReleaseKey("A");
    game.RunSeconds(1.5);
    EXPECT_NEAR(renderer->modelRotation.z, 0.0f, 2.0f) << "level again in straight flight";

    input.PressKey("F");
    game.RunFrames(2);
    ASSERT_FALSE(dragon.GetComponent<platform::DragonController>()->flying());
    EXPECT_TRUE(dragon.GetComponent<engine::AnimationPlayer>()->IsPlaying("Fold"));
}

TEST_F(DragonLooksTest, EveryDragonLevelLooksDifferentFromTheOthers) {
    const char* const levels[] = {"Level1", "Level2", "Level3", "Level4",
                                  "Level5", "Hunt1",  "Hunt2",  "Hunt3"};
    std::vector<std::unique_ptr<engine::render::Offscreen>> frames;
    for (const char* scene : levels) {
        frontend::HeadlessGame game(options);
        Open(game, scene);
        frames.push_back(std::make_unique<engine::render::Offscreen>(kWidth, kHeight));
        Paint(game, *frames.back());
    }
    // Not a few pixels but the look: a tenth of the first frame at least differs from every other level's,
    // with the same dragon in the same place in all of them.
    for (std::size_t a = 0; a < frames.size(); ++a)
        for (std::size_t b = a + 1; b < frames.size(); ++b)
            EXPECT_GT(DifferingPixels(*frames[a], *frames[b]), kWidth * kHeight / 10)
                << levels[a] << " and " << levels[b] << " look alike";
}

}  // namespace
