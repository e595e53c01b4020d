// Taking a checkpoint of a shipped level, seen through the offscreen frame: its burst of sparks shows where
// the checkpoint was.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Offscreen.h"
#include "engine/render/ParticleEffect.h"
#include "tests/support/ShippedGame.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The world as it is now (without the screens over it), painted offscreen.
void Paint(frontend::HeadlessGame& game, engine::render::Offscreen& frame) {
    engine::render::DrawList list;
    engine::render::FrameRecorder().Record(game.engine(), list);
    list.ui.clear();
    frame.Paint(list);
}

// Pixels of the sparks' gold (bright red and green, little blue) within `radius` of a screen point (y up).
int GoldPixelsNear(const engine::render::Offscreen& frame, glm::vec2 at, int radius) {
    int gold = 0;
    for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
        for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x) {
            const engine::Color pixel = frame.PixelAt(x, kHeight - 1 - y);
            if (pixel.r > 0.85f && pixel.g > 0.45f && pixel.b < 0.45f) ++gold;
        }
    return gold;
}

TEST(PickupEffectTest, ACheckpointFlownThroughShowsItsSparksWhereItWas) {
    testing_support::ShippedGame shipped;
    ASSERT_NO_FATAL_FAILURE(shipped.Open("Level1", "pickup-test", {kWidth, kHeight}, 1));
    frontend::HeadlessGame& game = *shipped.game;
    engine::SceneManager& scenes = game.engine().scenes();
    const engine::SceneObject* checkpoint = scenes.Find("/Checkpoints/Checkpoint1");
    const auto* burst = scenes.Find("/PickupFeedback/Burst")->GetComponent<engine::ParticleEffect>();
    ASSERT_TRUE(checkpoint && burst && scenes.Find("/Dragons/Ember"));

    // Checkpoint 1 lies straight ahead, 10 up: climb to it and fly on until it is taken.
    engine::render::Offscreen before(kWidth, kHeight), after(kWidth, kHeight);
    game.engine().input().HoldKey("W");
    game.RunFrames(100);
    game.engine().input().ReleaseKey("W");
    const engine::SceneObject* dragon = scenes.Find("/Dragons/Ember");
    for (int frame = 0; frame < 300 && checkpoint->activeSelf(); ++frame) {
        // The last frame before it is taken (the dragon's sphere reaches the ring's within about 4 m).
        if (glm::distance(dragon->transform().position(), checkpoint->transform().position()) < 6.0f)
            Paint(game, before);
        game.RunFrame();
    }
    ASSERT_FALSE(checkpoint->activeSelf()) << "flown through";
    ASSERT_TRUE(burst->hasParticles());
    Paint(game, after);

    const glm::vec3 seen =
        engine::Camera::Main()->WorldToScreenPoint(checkpoint->transform().position(), {kWidth, kHeight});
    ASSERT_GT(seen.z, 0) << "the checkpoint is in front of the camera";
    const int sparks = GoldPixelsNear(after, seen, 80) - GoldPixelsNear(before, seen, 80);
    EXPECT_GT(sparks, 20) << "gold pixels the burst adds around the checkpoint";
}

}  // namespace
