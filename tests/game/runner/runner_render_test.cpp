// The runner as the offscreen renderer paints it a moment into a run: the tunnel's glowing ribs, the craft
// with its wings, and the score over them.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/ScreenRect.h"
#include "game/runner/PlayerController.h"
#include "game/runner/UIManager.h"
#include "tests/support/ShippedGame.h"

namespace {

// The same size is used for the game window, the offscreen frame and the projection of the craft,
// so pixel positions agree between all three.
constexpr int kWidth = 1280, kHeight = 720;

// Pixels (top-left origin) inside [x0, x1) x [y0, y1) that `like` accepts.
template <typename Like>
int Count(const engine::render::Offscreen& frame, int x0, int y0, int x1, int y1, Like like) {
    // The right and bottom edges are excluded, so passing the full width and height covers each
    // pixel once.
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (like(frame.PixelAt(x, y))) ++count;
    return count;
}

TEST(RunnerRender, ARunShowsTheTunnelTheCraftAndTheScore) {
    testing_support::ShippedGame shipped;
    // A fatal failure inside a called function does not stop the caller by itself in GoogleTest.
    // The wrapper stops the test here, before shipped.game is dereferenced.
    ASSERT_NO_FATAL_FAILURE(shipped.Open("Runner", "runner-render-test", {kWidth, kHeight}, 2));
    frontend::HeadlessGame& game = *shipped.game;
    engine::SceneManager& scenes = game.engine().scenes();
    auto* screens = scenes.Find("/RunnerScreens")->GetComponent<_Vantor::UIManager>();
    ASSERT_NE(screens, nullptr);
    screens->StartGame();
    // The frames give the craft time to move into the tunnel. The position check below confirms it
    // got past z = 10 before anything is painted.
    game.RunFrames(150);
    const _Vantor::PlayerController* craft = _Vantor::PlayerController::Instance();
    ASSERT_NE(craft, nullptr);
    ASSERT_GT(craft->transform().position().z, 10.0f) << "the craft flies";

    engine::render::DrawList list;
    // The recorder turns the game's current state into a draw list, and the offscreen frame paints
    // that list in memory.
    engine::render::FrameRecorder().Record(game.engine(), list);
    engine::render::Offscreen frame(kWidth, kHeight);
    frame.Paint(list);

    // The limit is loose on purpose of tolerance: 2000 is about 0.2 percent of the frame's 921600
    // pixels.
    const int ribs = Count(frame, 0, 0, kWidth, kHeight,
                           [](engine::Color c) { return c.b > 0.8f && c.g > 0.7f && c.r < 0.6f; });
    EXPECT_GT(ribs, 2000) << "cyan pixels of the tunnel's ribs";

    const glm::vec3 seen =
        engine::Camera::Main()->WorldToScreenPoint(craft->transform().position(), {kWidth, kHeight});
    ASSERT_GT(seen.z, 0) << "the craft is in front of the camera";
    // Screen points count y up from the bottom while the frame counts rows down from the top, so y
    // is flipped: a point at 200 lands in row 720 - 1 - 200 = 519.
    const int x = static_cast<int>(seen.x), y = kHeight - 1 - static_cast<int>(seen.y);
    const int wings = Count(frame, x - 200, y - 120, x + 200, y + 120, [](engine::Color c) {
        return c.r > 0.5f && c.g > 0.2f && c.g < 0.6f && c.b < 0.35f;
    });
    EXPECT_GT(wings, 500) << "orange pixels of the craft's wings around " << x << ", " << y;

    const engine::SceneObject* score = scenes.Find("/RunnerScreens/MainCanvas/Score");
    ASSERT_TRUE(score && score->activeInHierarchy());
    const engine::Rect rect = score->GetComponent<engine::ScreenRect>()->screenRect();
    // The same flip swaps the edges: the rectangle's max y gives the top row. One that spans y 600
    // to 700 covers rows 20 to 120.
    const int top = kHeight - static_cast<int>(rect.max().y), bottom = kHeight - static_cast<int>(rect.min.y);
    const int text = Count(frame, static_cast<int>(rect.min.x), top, static_cast<int>(rect.max().x), bottom,
                           [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
    EXPECT_GT(text, 100) << "white pixels of the score's digits";
}

}  // namespace
