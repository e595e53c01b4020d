// Every shipped scene plays the same way twice with the same seed, wall clock and input; a component that
// reads the machine's clock instead of the engine's is caught, with the frame, object and field named.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/base/Log.h"
#include "engine/content/ContentFolder.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "frontend/replay/Determinism.h"

namespace {

// What a player might do in any scene: fly and turn, jump, drag across the middle of the screen, open and
// close the pause or back page. About 200 frames after the scene loads.
constexpr const char* kInput = R"(frames 20
key W down
frames 40
key A down
frames 20
key A up
key Space
frames 10
pointer down 640 360
frames 3
pointer move 720 380
frames 3
pointer up 720 380
key W up
frames 20
key Escape
frames 30
key Escape
frames 50
)";

// Reads the machine's clock, which no two runs share: the fault the check exists to catch.
class WallClockReader : public engine::Component {
public:
    double readAt = 0;

protected:
    void FrameStep() override {
        readAt = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};

const auto registration =
    engine::reflect::Register<WallClockReader>("WallClockReader").Field("readAt", &WallClockReader::readAt);

class Determinism : public ::testing::TestWithParam<std::string> {
protected:
    Determinism() { engine::log::SetConsoleEnabled(false); }
    ~Determinism() override { engine::log::SetConsoleEnabled(true); }
};

TEST_P(Determinism, TwoRunsOfTheSceneMatchFrameForFrame) {
    frontend::DeterminismCheck check;
    check.scene = GetParam();
    check.input = kInput;
    const auto parted = frontend::CompareRuns(check);
    EXPECT_FALSE(parted) << "scene " << GetParam() << ": the runs part " << parted->Describe();
}

std::vector<std::string> ShippedScenes() {
    return engine::content::ContentFolder(VORTHANIX_CONTENT_DIR).SceneNames();
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, Determinism, ::testing::ValuesIn(ShippedScenes()),
                         [](const auto& info) { return info.param; });

TEST(DeterminismCheck, NamesTheFrameObjectAndFieldOfAComponentThatReadsTheWallClock) {
    engine::log::SetConsoleEnabled(false);
    frontend::DeterminismCheck check;
    check.scene = "WallClockFixture";
    check.input = "frames 30\n";
    check.game.extraScenes = [](engine::SceneManager& scenes) {
        scenes.Register("WallClockFixture", [](engine::Scene& scene) {
            scene.CreateObject("Ground");
            scene.CreateObject("Clock").AddComponent<WallClockReader>();
        });
    };
    const auto parted = frontend::CompareRuns(check);
    engine::log::SetConsoleEnabled(true);
    ASSERT_TRUE(parted);
    EXPECT_EQ(parted->key, "/Clock WallClockReader.readAt");
    EXPECT_NE(parted->first, parted->second);
    EXPECT_NE(parted->Describe().find(" in the first run, "), std::string::npos) << parted->Describe();
    // The scene loads between two frames; its first frame is the first that can differ.
    EXPECT_GT(parted->frame, 0);
}

}  // namespace
