// Background scene loads from a content folder: read off the frame, built in slices, progress that follows
// the work, and failures that leave the running scene in place.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <fmt/format.h>

#include "engine/content/ContentFolder.h"
#include "engine/content/Dump.h"
#include "tests/engine/content/ContentProbes.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using probes::Counter;
using probes::WriteFile;

// Also the yardstick for the frame counts below, since with the shortest slice the number of
// frames grows with the number of objects.
constexpr int kObjects = 40;

// Top objects "Box0".."Box39", each with a counter that refers to the one before it.
std::string BoxesScene() {
    std::string objects;
    for (int i = 0; i < kObjects; ++i) {
        // Doubled braces are literal ones to fmt. Box0 has nothing before it and gets no
        // reference; Box39 gets {"ref": "b38"}.
        const std::string ref = i == 0 ? "" : fmt::format(R"(, "lastObject": {{"ref": "b{}"}})", i - 1);
        objects += fmt::format(R"({}{{"name": "Box{}", "id": "b{}", "components": [
                                      {{"type": "Probes::Counter", "count": {}{}}}]}})",
                               i == 0 ? "" : ",", i, i, i, ref);
    }
    return R"({"objects": [)" + objects + "]}";
}

class BackgroundLoadTest : public testing_support::EngineTest {
protected:
    BackgroundLoadTest() {
        probes::RegisterProbes();
        root = dataFolder() / "content";
        WriteFile(root / "scenes/Boxes.json", BoxesScene());
        // The two bad files fail at different stages: this one is valid JSON that names an unknown
        // component type, the other is cut off and cannot be parsed.
        WriteFile(root / "scenes/Broken.json",
                  R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
        WriteFile(root / "scenes/Unfinished.json", R"({"objects": [)");
        // Shared, because the engine uses the folder while a test also loads from it directly.
        folder = std::make_shared<content::ContentFolder>(root);
        content::UseContentFolder(engine(), folder);
        // The scene that runs during each load, to be replaced by a good one and kept by a bad
        // one.
        LoadScene("Menu", [](Scene& s) { s.CreateObject("Menu"); });
    }
    // Runs frames until `load` is done, recording its progress after each; false if it never ends.
    bool RunUntilDone(const SceneLoad& load, std::vector<float>& seen) {
        // The limit turns a load that never ends into a failed test rather than a hanging one. A
        // failed load counts as done too, so callers check failed() separately.
        for (int frame = 0; frame < 1000 && !load.isDone(); ++frame) {
            RunFrames(1);
            seen.push_back(load.progress());
        }
        return load.isDone();
    }

    std::filesystem::path root;
    std::shared_ptr<content::ContentFolder> folder;
};

TEST_F(BackgroundLoadTest, ASceneBuiltInSlicesMatchesOneBuiltAtOnceAndItsProgressFollowsTheWork) {
    // The shortest slices: one piece of work a frame.
    engine().scenes().SetBuildSlice(std::chrono::microseconds(0));
    auto load = engine().scenes().LoadInBackground("Boxes");
    EXPECT_EQ(load->progress(), 0);
    std::vector<float> seen;
    ASSERT_TRUE(RunUntilDone(*load, seen));
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(engine().scenes().activeName(), "Boxes");
    // At least one frame for each top object and one for the fields of each, and the menu ran meanwhile.
    EXPECT_GT(seen.size(), static_cast<std::size_t>(kObjects));
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1], seen[i]) << "progress went back at frame " << i;
    EXPECT_EQ(seen.back(), 1.0f);
    // Halfway through the frames the load must not claim to be complete; rising numbers alone
    // would also allow a jump to 1 at the start.
    EXPECT_LT(seen[seen.size() / 2], 1.0f);

    const Counter* last = scene().Find("Box39")->GetComponent<Counter>();
    EXPECT_EQ(last->count, 39);
    // Both boxes were built in different frames, so this shows that references hold across slices.
    EXPECT_EQ(last->lastObject.get(), scene().Find("Box38"));
    // The creation step ran once, although the object was made and filled in over several frames.
    EXPECT_EQ(last->creations, 1);
    // The same file built in one go, outside the scene manager, as the measure for the sliced
    // build. In the loop, root hides the fixture's folder path.
    Scene atOnce("Boxes");
    folder->LoadScene("Boxes", atOnce);
    for (const auto& root : atOnce.roots())
        EXPECT_EQ(content::DumpObject(*root), content::DumpObject(*scene().Find(root->name())));
}

TEST_F(BackgroundLoadTest, WithTheDefaultSliceASmallSceneLoadsInAFewFrames) {
    auto load = engine().scenes().LoadInBackground("Boxes");
    std::vector<float> seen;
    ASSERT_TRUE(RunUntilDone(*load, seen));
    EXPECT_EQ(engine().scenes().activeName(), "Boxes");
    EXPECT_GE(seen.size(), 2u) << "the scene replaces the menu at the end of the frame after it is built";
}

TEST_F(BackgroundLoadTest, ABadFileIsReportedWithItsProblemAndTheRunningSceneStays) {
    for (const char* name : {"Broken", "Unfinished"}) {
        auto load = engine().scenes().LoadInBackground(name);
        std::vector<float> seen;
        // An unreadable file has to end the load as well; otherwise whoever waits on isDone()
        // would wait forever.
        ASSERT_TRUE(RunUntilDone(*load, seen)) << name;
        EXPECT_TRUE(load->failed()) << name;
        EXPECT_EQ(engine().scenes().activeName(), "Menu") << name;
        EXPECT_NE(scene().Find("Menu"), nullptr);
    }
    EXPECT_TRUE(logs.Contains("Cannot load scene 'Broken'"));
    // The log carries the path inside the file down to the offending key. For the file that cannot
    // be parsed there is no such path.
    EXPECT_TRUE(logs.Contains("scenes/Broken.json: /objects/0/components/0/type"));
    EXPECT_TRUE(logs.Contains("scenes/Unfinished.json: malformed JSON"));
}

TEST_F(BackgroundLoadTest, ANewerRequestReplacesAnOlderOneThatNeverActivates) {
    engine().scenes().SetBuildSlice(std::chrono::microseconds(0));
    auto older = engine().scenes().LoadInBackground("Boxes");
    // Three frames are far too few for 40 objects at one piece of work each, so the older load is
    // caught half built.
    RunFrames(3);
    LoadScene("Other", [](Scene& s) { s.CreateObject("Other"); });
    auto newer = engine().scenes().LoadInBackground("Other");
    // A load that was replaced ends as done but not failed, so waiting code is released without an
    // error being reported.
    EXPECT_TRUE(older->isDone());
    EXPECT_FALSE(older->failed());
    std::vector<float> seen;
    ASSERT_TRUE(RunUntilDone(*newer, seen));
    // 120 more frames, in which the older scene would show itself if it were still being built.
    RunFrames(kObjects * 3);
    EXPECT_EQ(engine().scenes().activeName(), "Other");
    EXPECT_EQ(scene().Find("Box0"), nullptr);
}

}  // namespace
