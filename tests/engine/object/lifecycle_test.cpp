// The order and the rules of the component lifecycle that the game relies on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

// Records the steps that components receive and compares them, in order, with the expected list.
// Recorder components append "label:step" to this shared list while tests load scenes, run frames
// or change objects, and TakeSteps reads the list and empties it. A test that cares only about
// later steps therefore calls TakeSteps once after its setup. The list lives outside the
// components, so steps noted during destruction can still be read after the component is gone.
std::vector<std::string> g_steps;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label) : m_label(std::move(label)) {}
    // Counted apart from the shared list, so TakeSteps does not reset it.
    int frames = 0;

protected:
    void CreationStep() override { Note("create"); }
    void EnableStep() override { Note("enable"); }
    void DisableStep() override { Note("disable"); }
    void FirstActivation() override { Note("first"); }
    void FrameStep() override {
        ++frames;
        Note("frame");
    }
    void DestructionStep() override { Note("destroy"); }

private:
    void Note(const char* step) { g_steps.push_back(m_label + ":" + step); }
    std::string m_label;
};

// Throws in every frame step, to show what one failing component does to the others.
class Thrower : public engine::Component {
protected:
    void FrameStep() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    // The list outlives each fixture, so whatever an earlier test left in it has to go first.
    LifecycleTest() { g_steps.clear(); }
    std::vector<std::string> TakeSteps() { return std::exchange(g_steps, {}); }
};

using Steps = std::vector<std::string>;

TEST_F(LifecycleTest, SceneLoadCreatesEverythingBeforeAnyFirstActivation) {
    LoadScene("Level", [](engine::Scene& s) {
        auto& a = s.CreateObject("A");
        a.AddComponent<Recorder>("a1");
        a.AddComponent<Recorder>("a2");
        s.CreateObject("B").AddComponent<Recorder>("b");
    });
    // Create and enable run as a pair for each component, in the order they were added, and the
    // load alone triggers them.
    EXPECT_EQ(TakeSteps(),
              (Steps{"a1:create", "a1:enable", "a2:create", "a2:enable", "b:create", "b:enable"}));
    RunFrames(1);
    // All first activations come before any frame step, so a frame step can count on every
    // component of the loaded scene having had its first activation.
    EXPECT_EQ(TakeSteps(), (Steps{"a1:first", "a2:first", "b:first", "a1:frame", "a2:frame", "b:frame"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWaitsForActivation) {
    auto& object = scene().CreateObject("Late", false);
    auto& recorder = object.AddComponent<Recorder>("late");
    RunFrames(2);
    EXPECT_TRUE(TakeSteps().empty());
    // SetActive itself runs the create and enable steps; only the first activation waits for the
    // next frame.
    object.SetActive(true);
    EXPECT_EQ(TakeSteps(), (Steps{"late:create", "late:enable"}));
    RunFrames(1);
    EXPECT_EQ(TakeSteps(), (Steps{"late:first", "late:frame"}));
    EXPECT_EQ(recorder.frames, 1);
}

TEST_F(LifecycleTest, ActivationChangesOfAnAncestorEnableAndDisable) {
    auto& parent = scene().CreateObject("Parent");
    auto& child = parent.CreateChild("Child");
    child.AddComponent<Recorder>("c");
    RunFrames(1);
    // Drops the create, enable, first and frame steps of the setup.
    TakeSteps();
    parent.SetActive(false);
    // Only the state in the hierarchy follows the parent; the child's own flag stays set, which is
    // why it comes back with the parent.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    RunFrames(1);
    parent.SetActive(true);
    RunFrames(1);
    // The frame run while the parent was inactive left no step, and enabling again does not repeat
    // the first activation.
    EXPECT_EQ(TakeSteps(), (Steps{"c:disable", "c:enable", "c:frame"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsFramesAndFirstActivationUntilEnabled) {
    auto& recorder = scene().CreateObject("O").AddComponent<Recorder>("r");
    // The component was created and enabled when it was added, so this adds a disable step while
    // the first activation is still pending.
    recorder.SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(TakeSteps(), (Steps{"r:create", "r:enable", "r:disable"}));
    recorder.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(TakeSteps(), (Steps{"r:enable", "r:first", "r:frame"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndDestroyNowDoesNot) {
    auto& a = scene().CreateObject("A");
    a.AddComponent<Recorder>("a");
    auto& b = scene().CreateObject("B");
    b.AddComponent<Recorder>("b");
    RunFrames(1);
    TakeSteps();
    engine::Ref<engine::SceneObject> refA(a), refB(b);

    engine::Destroy(a);
    EXPECT_TRUE(refA);  // still there until the frame ends
    engine::DestroyNow(b);
    EXPECT_FALSE(refB);
    // Only b has steps here: DestroyNow finishes before it returns, while a has merely been
    // scheduled.
    EXPECT_EQ(TakeSteps(), (Steps{"b:disable", "b:destroy"}));

    RunFrames(1);
    EXPECT_FALSE(refA);
    // An object waiting for destruction still gets the frame step of its last frame.
    EXPECT_EQ(TakeSteps(), (Steps{"a:frame", "a:disable", "a:destroy"}));
    EXPECT_EQ(scene().roots().size(), 0u);
}

TEST_F(LifecycleTest, RefToAComponentReadsEmptyOnceItsObjectIsDestroyed) {
    auto& object = scene().CreateObject("O");
    engine::Ref<Recorder> ref(object.AddComponent<Recorder>("r"));
    // A reference to the base type made from a derived one follows the same component, so both
    // must read empty afterwards.
    engine::Ref<engine::Component> base = ref;
    ASSERT_TRUE(ref);
    engine::DestroyNow(object);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, ComponentsNeverCreatedGetNoDestructionStep) {
    auto& object = scene().CreateObject("Sleeping", false);
    object.AddComponent<Recorder>("s");
    engine::DestroyNow(object);
    // An object that was never active had no create step, so neither disable nor destroy is sent
    // to match it.
    EXPECT_TRUE(TakeSteps().empty());
}

TEST_F(LifecycleTest, SurvivingObjectsOutliveTwoSceneLoads) {
    engine().scenes().Register(
        "One", [](engine::Scene& s) { s.CreateObject("Local").AddComponent<Recorder>("one"); });
    engine().scenes().Register(
        "Two", [](engine::Scene& s) { s.CreateObject("Local").AddComponent<Recorder>("two"); });
    auto& keeper = scene().CreateObject("Keeper");
    auto& kept = keeper.AddComponent<Recorder>("keeper");
    // This must come before the first load, which would otherwise destroy the object with its
    // scene.
    engine().scenes().KeepAcrossScenes(keeper);
    ASSERT_TRUE(engine().scenes().LoadNow("One"));
    RunFrames(1);
    ASSERT_TRUE(engine().scenes().LoadNow("Two"));
    RunFrames(1);
    ASSERT_TRUE(engine().scenes().LoadNow("One"));
    RunFrames(1);
    EXPECT_EQ(engine().scenes().Find("/Keeper"), &keeper);
    // One frame ran after each of the three loads.
    EXPECT_EQ(kept.frames, 3);
    const Steps steps = TakeSteps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "keeper:disable"), 0);
    // "One" is loaded twice, but its second instance is still active here, so only the first has
    // been destroyed.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "one:destroy"), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "two:destroy"), 1);
}

TEST_F(LifecycleTest, UnloadDisablesTheWholeSceneBeforeDestroyingAnything) {
    LoadScene("Old", [](engine::Scene& s) {
        s.CreateObject("A").AddComponent<Recorder>("a");
        s.CreateObject("B").AddComponent<Recorder>("b");
    });
    engine().scenes().Register("Empty", [](engine::Scene&) {});
    TakeSteps();
    ASSERT_TRUE(engine().scenes().LoadNow("Empty"));
    // Disabling is a full pass over the scene before the destroying pass, so a component can still
    // reach the others in its disable step.
    EXPECT_EQ(TakeSteps(), (Steps{"a:disable", "b:disable", "a:destroy", "b:destroy"}));
}

TEST_F(LifecycleTest, LoadRequestedDuringAFrameCompletesAtItsEnd) {
    engine().scenes().Register("Next",
                               [](engine::Scene& s) { s.CreateObject("N").AddComponent<Recorder>("n"); });
    struct Loader : engine::Component {
        void FrameStep() override {
            // The flag keeps the request to a single one once Load has accepted it.
            if (!requested) requested = engine::Engine::Current().scenes().Load("Next");
        }
        bool requested = false;
    };
    auto& loader = scene().CreateObject("Loader");
    loader.AddComponent<Loader>();
    RunFrames(1);  // first activation, then the per-frame step that asks; done at the frame's end
    EXPECT_EQ(engine().scenes().activeName(), "Next");
    // The new scene arrives after the frame's steps have run, so its component has neither a first
    // activation nor a frame step yet.
    EXPECT_EQ(TakeSteps(), (Steps{"n:create", "n:enable"}));
}

TEST_F(LifecycleTest, AThrowingComponentIsLoggedAndTheFrameGoesOn) {
    auto& object = scene().CreateObject("Faulty");
    object.AddComponent<Thrower>();
    // Made after the faulty object, so its frame steps would be lost if the exception ended the
    // pass over the components.
    auto& after = scene().CreateObject("After").AddComponent<Recorder>("after");
    RunFrames(2);
    EXPECT_EQ(after.frames, 2);
    // One message per frame: a component that throws is not switched off and runs again in the
    // next frame.
    EXPECT_EQ(logs.Count("boom in per-frame step of"), 2u);
    EXPECT_TRUE(logs.Contains("on 'Faulty'"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    auto& inactive = scene().CreateObject("Hidden", false);
    auto& mover = scene().CreateObject("Mover");
    mover.AddComponent<Recorder>("m");
    mover.transform().SetLocalPosition({1, 2, 3});
    inactive.transform().SetLocalPosition({10, 0, 0});
    TakeSteps();
    // Without a second argument the object keeps its place in the world, so its local x becomes 1
    // - 10 = -9.
    mover.SetParent(&inactive);
    EXPECT_EQ(TakeSteps(), (Steps{"m:disable"}));
    EXPECT_NEAR(mover.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(mover.transform().localPosition().x, -9.0f, 1e-5f);
    EXPECT_EQ(mover.path(), "/Hidden/Mover");
}

}  // namespace
