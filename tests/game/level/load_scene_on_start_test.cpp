// Moving on from the boot scene once it has started.
#include <gtest/gtest.h>

#include "engine/object/Scene.h"
#include "game/level/LoadSceneOnStart.h"
#include "tests/support/EngineFixture.h"

namespace {

class LoadSceneOnStartTest : public testing_support::EngineTest {
protected:
    // Loads the boot scene but runs no frame, so a test can still see it active before the loader
    // acts.
    void Boot(const std::string& next) {
        engine().scenes().Register("MainMenu", [](engine::Scene& s) { s.CreateObject("Menu"); });
        // The name is captured by value, so the builder does not depend on the caller's string
        // staying alive.
        LoadScene("Boot", [next](engine::Scene& s) {
            s.CreateObject("Loader").AddComponent<LoadSceneOnStart>().sceneName = next;
            s.CreateObject("Keeper");
        });
    }
};

TEST_F(LoadSceneOnStartTest, TheNextSceneReplacesTheBootSceneAtTheEndOfTheFirstFrame) {
    Boot("MainMenu");
    EXPECT_EQ(engine().scenes().activeName(), "Boot");
    RunFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
}

TEST_F(LoadSceneOnStartTest, AMissingSceneIsReportedAndTheBootSceneStays) {
    Boot("Nowhere");
    // The first frame is when the change would happen; the second shows that nothing replaces the
    // boot scene later either.
    RunFrames(2);
    EXPECT_EQ(engine().scenes().activeName(), "Boot");
    EXPECT_TRUE(logs.Contains("Nowhere"));
}

}  // namespace
