// The defence test level seen through the offscreen frame while a mortar, a missile launcher and a gun fire
// at its enemies: the shell, the missile with its trail, the gun's sparks and the shell's blast show where
// they are. With VORTHANIX_ATTACK_SHOTS=DIR set, the frames are also written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Offscreen.h"
#include "game/defence/agents/FlyingAgent.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/weapons/BallisticLauncher.h"
#include "game/defence/weapons/BallisticProjectile.h"
#include "game/defence/weapons/HitscanLauncher.h"
#include "game/defence/weapons/HomingLauncher.h"
#include "game/defence/weapons/HomingLinearProjectile.h"
#include "tests/support/ShippedGame.h"

namespace {

// The scene is painted before firing, in flight and after the impact, and each effect is judged by
// how many more pixels of its colour lie near its world position than in the first picture. Taking
// that baseline away keeps scenery of a similar colour from counting as a hit. The game and the
// three frames share this size because PixelsNear projects into it and flips rows with kHeight.
constexpr int kWidth = 1280, kHeight = 720;

void Paint(frontend::HeadlessGame& game, engine::render::Offscreen& frame, const std::string& name) {
    engine::render::DrawList list;
    engine::render::FrameRecorder().Record(game.engine(), list);
    // Interface elements would cover the level or pass a colour test, so only the scene is
    // painted.
    list.ui.clear();
    frame.Paint(list);
    // Painting is already done here, so an unset variable skips only the files. A failed write is
    // reported without ending the test.
    if (const char* folder = std::getenv("VORTHANIX_ATTACK_SHOTS")) {
        std::string error;
        EXPECT_TRUE(frame.WritePng(std::filesystem::path(folder) / (name + ".png"), error)) << error;
    }
}

// Pixels within `radius` of where `world` shows on screen that pass `test`.
int PixelsNear(const engine::render::Offscreen& frame, const glm::vec3& world, int radius,
               const std::function<bool(const engine::Color&)>& test) {
    // The projection uses the camera as it stands at the call, not when the frame was painted, so
    // two frames compare fairly only while the camera stays still.
    const glm::vec3 at = engine::Camera::Main()->WorldToScreenPoint(world, {kWidth, kHeight});
    // A point behind the camera counts nothing in either frame, which makes a minimum-difference
    // check fail instead of passing by chance.
    if (at.z <= 0) return 0;
    int count = 0;
    // The area is a square of 2 * radius + 1 pixels a side: radius 14 gives 29 x 29 = 841. Screen
    // y is flipped for PixelAt, so y = 0 reads row 719.
    for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
        for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x)
            if (test(frame.PixelAt(x, kHeight - 1 - y))) ++count;
    return count;
}

bool Dark(const engine::Color& c) {
    return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f;
}
// The upper limit on blue keeps white and pale grey out.
bool Sparkling(const engine::Color& c) {  // the sparks' yellow and the blast's orange
    return c.r > 0.85f && c.g > 0.4f && c.b < 0.5f;
}

// Returns the first match in the scene's object order, or nullptr. Switched-off objects are
// skipped, so a spent projectile is not taken for one in flight.
template <typename T>
T* LiveComponent(engine::Engine& engine) {
    for (engine::SceneObject* object : engine.scenes().active().AllObjects())
        if (object->activeInHierarchy())
            if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

TEST(AttacksRenderTest, ShellMissileTrailSparksAndBlastShowOnTheDefenceTestLevel) {
    testing_support::ShippedGame shipped;
    ASSERT_NO_FATAL_FAILURE(shipped.Open("DefenceTest", "attacks-render-test", {kWidth, kHeight}, 1));
    frontend::HeadlessGame& game = *shipped.game;
    engine::Engine& engine = game.engine();
    auto* level = engine.scenes().Find("/Level")->GetComponent<TowerDefense::Level::LevelManager>();
    game.RunFrames(150);  // the intro ends
    level->BuildingCompleted();
    std::vector<ActionGameFramework::Health::Targetable*> enemies;
    // The list is rebuilt after every frame, so it holds only agents that are active and past z =
    // -6 right now. The loop gives up after 600 frames.
    for (int frame = 0; frame < 600 && enemies.size() < 2; ++frame) {
        game.RunFrame();
        enemies.clear();
        for (engine::SceneObject* object : engine.scenes().active().AllObjects())
            if (auto* agent = object->GetComponent<TowerDefense::Agents::FlyingAgent>();
                agent && object->activeInHierarchy() && object->transform().position().z > -6)
                enemies.push_back(agent);
    }
    // Three agents crossing in the same frame would also end the loop, and this exact count
    // rejects them.
    ASSERT_EQ(enemies.size(), 2u) << "two enemies walked out of the spawn";

    // A battery beside the road.
    engine::SceneObject& battery = engine.scenes().active().CreateObject("Battery");
    battery.transform().SetPosition({7, 0, -3});
    engine::SceneObject& muzzle = battery.CreateChild("Muzzle");
    muzzle.transform().SetPosition({7, 1.5f, -3});
    const TowerDefense::Towers::ILauncher::FiringPoints points{&muzzle};
    auto& mortar = battery.AddComponent<TowerDefense::Towers::TowerLaunchers::BallisticLauncher>();
    auto& rockets = battery.AddComponent<TowerDefense::Towers::TowerLaunchers::HomingLauncher>();
    auto& gun = battery.AddComponent<TowerDefense::Towers::TowerLaunchers::HitscanLauncher>();
    const auto templateNamed = [&](const std::string& name) { return &game.content().Template(name); };
    engine::render::Offscreen before(kWidth, kHeight), flight(kWidth, kHeight), blast(kWidth, kHeight);
    // This must come before the launches, since every later comparison subtracts this picture.
    Paint(game, before, "attacks_before");
    mortar.Launch(*enemies[0], *templateNamed("DefenceAttackShell"), points);
    rockets.Launch(*enemies[1], *templateNamed("DefenceAttackMissile"), points);
    gun.Launch(*enemies[0], *templateNamed("DefenceAttackBolt"), points);
    game.RunFrames(24);

    auto* shell = LiveComponent<ActionGameFramework::Projectiles::BallisticProjectile>(engine);
    auto* missile = LiveComponent<ActionGameFramework::Projectiles::HomingLinearProjectile>(engine);
    // A projectile that has already landed is switched off and comes back as nullptr, so stop
    // before using it.
    ASSERT_TRUE(shell && missile) << "both still in flight";
    Paint(game, flight, "attacks_in_flight");
    const glm::vec3 shellAt = shell->transform().position();
    EXPECT_GT(PixelsNear(flight, shellAt, 14, Dark) - PixelsNear(before, shellAt, 14, Dark), 20)
        << "the shell";
    // The missile's trail: warm pale pixels behind it, along its flight from the muzzle.
    const glm::vec3 behind = missile->transform().position() - missile->transform().forward() * 1.0f;
    // White passes this test too, so only the gain over the baseline means anything.
    const auto trail = [](const engine::Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b > 0.3f; };
    EXPECT_GT(PixelsNear(flight, behind, 12, trail) - PixelsNear(before, behind, 12, trail), 15)
        << "the trail";
    // No frame has run since the flight picture was painted, so this position matches it.
    const glm::vec3 struck = enemies[0]->position();
    EXPECT_GT(PixelsNear(flight, struck, 50, Sparkling) - PixelsNear(before, struck, 50, Sparkling), 10)
        << "the gun's sparks on its target";

    // The shell switches itself off on landing but its object is still read afterwards, so the
    // pointer found above stays in use.
    for (int frame = 0; frame < 240 && shell->sceneObject().activeSelf(); ++frame)
        game.RunFrame();
    ASSERT_FALSE(shell->sceneObject().activeSelf()) << "the shell landed";
    const glm::vec3 impact = shell->transform().position();
    // The impact point is stored first; these frames then give the blast time to show.
    game.RunFrames(6);
    Paint(game, blast, "attacks_blast");
    EXPECT_GT(PixelsNear(blast, impact, 40, Sparkling) - PixelsNear(before, impact, 40, Sparkling), 40)
        << "the blast where the shell landed";
}

}  // namespace
