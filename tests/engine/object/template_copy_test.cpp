// Copy from template: deep copies whose inner references point into the copy, outer references kept,
// creation steps at once.
#include <gtest/gtest.h>

#include "engine/reflect/TemplateCopy.h"
#include "tests/engine/content/ContentProbes.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using probes::Chest;
using probes::Counter;
using probes::Probe;

// Checks that copying an object tree gives an independent tree whose references inside it lead to
// the copy. The constructor builds one template with references to itself, to an outside object
// and to an asset, and each test copies it and inspects the result. The template lives in a scene
// of its own, while copies land in the running scene, which is why only they get creation steps.
class TemplateCopyTest : public testing_support::EngineTest {
protected:
    TemplateCopyTest() {
        probes::RegisterProbes();
        // The template: Tower (Counter) with a child Barrel (Probe) that refers to its tower, to itself,
        // to an outside object and to an asset, and whose event list calls the tower.
        tower = &templates.CreateObject("Tower");
        tower->SetTag("Tower");
        tower->SetLayer(4);
        tower->transform().SetLocalScale({2, 2, 2});
        Counter& counter = tower->AddComponent<Counter>();
        counter.count = 5;
        SceneObject& barrel = tower->CreateChild("Barrel");
        barrel.transform().SetLocalPosition({0, 1, 0});
        // Both the inactive object and the disabled component below differ from the usual state,
        // so a copy that lost either flag would show.
        barrel.SetActive(false);
        Probe& probe = barrel.AddComponent<Probe>();
        probe.SetEnabled(false);
        probe.number = 9;
        probe.rewards = {{3, "three"}};
        probe.friendObject = tower;
        probe.counter = &counter;
        // One inner and one outer reference in the same list: re-pointing has to be decided for
        // each element, not for the list.
        probe.others = {Ref<SceneObject>(&barrel), Ref<SceneObject>(&outside)};
        probe.prefab = &outside;
        probe.chest = &chest;
        probe.fired.calls.push_back({tower, "Probes::Counter", "Add", 2});
        // The outside object has no Counter, so firing the list can change a count only through
        // the call above.
        probe.fired.calls.push_back({&outside, "Probes::Counter", "Bump", {}});
    }

    Scene templates{"Templates"};  // not running, like a content folder's templates
    SceneObject outside{"Outside"};
    Chest chest;
    SceneObject* tower = nullptr;
};

TEST_F(TemplateCopyTest, CopiesAreDeepAndRepointInnerReferences) {
    // The quaternion takes w first, so (1, 0, 0, 0) means no rotation. The placement replaces the
    // template's position, while its scale of 2 is kept.
    SceneObject& copy = CopyFromTemplate(*tower, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(&copy, tower);
    EXPECT_EQ(copy.scene(), &scene());
    EXPECT_EQ(copy.name(), "Tower");
    EXPECT_EQ(copy.tag(), "Tower");
    EXPECT_EQ(copy.layer(), 4);
    EXPECT_EQ(copy.transform().position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(copy.transform().localScale(), glm::vec3(2));

    SceneObject& barrel = *copy.FindChild("Barrel");
    EXPECT_FALSE(barrel.activeSelf());
    EXPECT_EQ(barrel.transform().localPosition(), glm::vec3(0, 1, 0));
    Probe& probe = *barrel.GetComponent<Probe>();
    Counter& counter = *copy.GetComponent<Counter>();
    EXPECT_FALSE(probe.enabled());
    EXPECT_EQ(probe.number, 9);
    EXPECT_EQ(probe.rewards[0].label, "three");
    EXPECT_EQ(probe.friendObject.get(), &copy) << "inner object reference re-pointed";
    EXPECT_EQ(probe.counter.get(), &counter) << "inner component reference re-pointed";
    EXPECT_EQ(probe.others[0].get(), &barrel);
    EXPECT_EQ(probe.others[1].get(), &outside) << "outer references are kept";
    EXPECT_EQ(probe.prefab.get(), &outside);
    EXPECT_EQ(probe.chest.get(), &chest) << "asset references are kept";
    EXPECT_EQ(probe.fired.calls[0].target.get(), &copy);
    EXPECT_EQ(probe.fired.calls[1].target.get(), &outside);

    // The copy is its own: changing it leaves the template alone.
    probe.rewards[0].coins = 99;
    // The list itself was copied, so the 99 written to the copy does not reach the template's 3.
    EXPECT_EQ(tower->FindChild("Barrel")->GetComponent<Probe>()->rewards[0].coins, 3);
    probe.fired.Invoke();
    // The call adds 2 to the copied 5. Had the target still been the template, its count would be
    // 7 and the copy's 5.
    EXPECT_EQ(counter.count, 7);
    EXPECT_EQ(tower->GetComponent<Counter>()->count, 5);
}

TEST_F(TemplateCopyTest, CopiesRunTheirCreationStepsAtOnceWithCopiedValues) {
    SceneObject& copy = CopyFromTemplate(*tower);
    const Counter& counter = *copy.GetComponent<Counter>();
    // No frame has run since the copy was made, so the creation step came from the copying itself.
    EXPECT_EQ(counter.creations, 1);
    EXPECT_EQ(counter.countAtCreation, 5) << "fields are copied before the creation step";
    EXPECT_EQ(tower->GetComponent<Counter>()->creations, 0) << "the template itself never runs";

    SceneObject& parent = scene().CreateObject("Parent");
    parent.transform().SetLocalPosition({1, 0, 0});
    // The position is given in world space even with a parent: the copy stands at x = 3, not at 1
    // + 3 = 4.
    SceneObject& child = CopyFromTemplate(*tower, glm::vec3(3, 0, 0), glm::quat(1, 0, 0, 0), &parent);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(child.transform().position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(child.GetComponent<Counter>()->creations, 1);
}

TEST_F(TemplateCopyTest, ALiveObjectCopiesItsCurrentValues) {
    SceneObject& first = CopyFromTemplate(*tower);
    // Changed after the first copy was made, so a second copy showing 40 must have read the live
    // object and not the template's 5.
    first.GetComponent<Counter>()->count = 40;
    SceneObject& second = CopyFromTemplate(first);
    EXPECT_EQ(second.GetComponent<Counter>()->count, 40);
    // The source is itself a copy; its inner reference leads to the source and must be re-pointed
    // once more, to the second copy.
    EXPECT_EQ(second.FindChild("Barrel")->GetComponent<Probe>()->friendObject.get(), &second);
}

}  // namespace
