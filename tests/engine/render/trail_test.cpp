#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Offscreen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/Renderer.h"
#include "tests/engine/render/FramePixels.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using testing_support::ColourDistance;
using testing_support::PixelOf;

constexpr glm::ivec2 kSize{640, 360};

class TrailTest : public testing_support::RenderTest {
protected:
    engine::TrailRenderer& AddBody(const std::string& name, glm::vec3 at) {
        engine::SceneObject& body = scene().CreateObject(name);
        body.transform().SetPosition(at);
        auto& trail = body.AddComponent<engine::TrailRenderer>();
        trail.time = 0.8f;
        trail.width = 0.6f;
        trail.startColor = {1, 0, 0, 1};
        trail.endColor = {1, 0, 0, 0};
        return trail;
    }
    // Moves the bodies along x by `step` each frame, `frames` times.
    void Sweep(const std::vector<engine::TrailRenderer*>& trails, float step, int frames) {
        for (int i = 0; i < frames; ++i) {
            for (engine::TrailRenderer* trail : trails)
                trail->transform().SetPosition(trail->transform().position() + glm::vec3(step, 0, 0));
            RunFrames(1);
        }
    }
    // How much the frame differs from the sky at the point of the world `at` (the most in a few pixels
    // around it, as the ribbon may be thin there).
    float Glow(const engine::render::Offscreen& frame, glm::vec3 at) const {
        const glm::ivec2 pixel = PixelOf(*camera, at, kSize);
        float most = 0.0f;
        for (int dy = -3; dy <= 3; ++dy)
            most =
                std::max(most, ColourDistance(frame.PixelAt(pixel.x, pixel.y + dy), camera->backgroundColor));
        return most;
    }
};

// The body crosses from x = -6 to x = 6 in a second; its trail lasts 0.8 s, so it reaches back to about
// x = -3.6 and is the fainter the older.
TEST_F(TrailTest, AMovingBodyLeavesATrailAlongItsPastPathThatFades) {
    engine::TrailRenderer& trail = AddBody("Body", {-6, 0, 0});
    Sweep({&trail}, 0.2f, 60);
    engine::render::Offscreen frame(kSize.x, kSize.y);
    frame.Paint(Record());
    const float fresh = Glow(frame, {5, 0, 0}), middle = Glow(frame, {0, 0, 0}),
                old = Glow(frame, {-3, 0, 0});
    EXPECT_GT(fresh, 0.8f) << "just behind the body";
    EXPECT_LT(middle, fresh - 0.1f);
    EXPECT_GT(middle, 0.15f);
    EXPECT_LT(old, middle);
    EXPECT_LT(Glow(frame, {-5, 0, 0}), 0.05f) << "where it was longer ago than the trail lasts";
    EXPECT_LT(Glow(frame, {7, 0, 0}), 0.05f) << "ahead of the body";
    EXPECT_LT(Glow(frame, {0, 1, 0}), 0.05f) << "beside the path";
}

TEST_F(TrailTest, AllTrailsOfAFrameAreOneDrawCall) {
    engine::TrailRenderer& low = AddBody("Low", {-6, -1, 0});
    engine::TrailRenderer& high = AddBody("High", {-6, 1, 0});
    Sweep({&low, &high}, 0.2f, 30);
    engine::render::Offscreen frame(kSize.x, kSize.y);
    frame.Paint(Record());
    const int withTrails = frame.stats().drawCalls;
    EXPECT_GT(Glow(frame, {-1, -1, 0}), 0.5f);
    EXPECT_GT(Glow(frame, {-1, 1, 0}), 0.5f);
    low.SetEnabled(false);
    high.SetEnabled(false);
    frame.Paint(Record());
    EXPECT_EQ(withTrails - frame.stats().drawCalls, 1);
}

// Whatever starts a trail afresh (a reset, the object put away in a pool and taken out elsewhere, a jump)
// leaves no streak along the path the object took before.
TEST_F(TrailTest, AResetTrailLeavesNothingOfItsPastPath) {
    const struct {
        const char* what;
        std::function<void(engine::TrailRenderer&)> reset;
    } cases[] = {
        {"cleared", [](engine::TrailRenderer& trail) { trail.Clear(); }},
        {"reused from a pool",
         [](engine::TrailRenderer& trail) {
             trail.sceneObject().SetActive(false);
             trail.transform().SetPosition({0, 30, 0});
             trail.sceneObject().SetActive(true);
         }},
        {"teleported",
         [](engine::TrailRenderer& trail) {
             trail.transform().SetPosition({0, 30, 0});
         }},
    };
    const auto row = [](std::size_t i) { return 2.0f * static_cast<float>(i) - 3.0f; };
    std::vector<engine::TrailRenderer*> trails;
    for (const auto& c : cases)
        trails.push_back(&AddBody(c.what, {-6, row(trails.size()), 0}));
    engine::TrailRenderer& kept = AddBody("Kept", {-6, row(trails.size()), 0});
    trails.push_back(&kept);
    Sweep(trails, 0.2f, 40);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        cases[i].reset(*trails[i]);
    RunFrames(1);
    engine::render::Offscreen frame(kSize.x, kSize.y);
    frame.Paint(Record());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        for (const float x : {-2.0f, 0.0f, 1.5f})
            EXPECT_LT(Glow(frame, {x, row(i), 0}), 0.05f) << cases[i].what << " at x = " << x;
    EXPECT_GT(Glow(frame, {0.0f, row(std::size(cases)), 0}), 0.5f) << "the trail left alone still shows";
}

}  // namespace
