// World values of a transform under parents, kept fresh whatever changes above it, and the watchers that
// hear of those changes.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

const glm::quat kQuarterTurnY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

class CountingWatcher : public engine::TransformWatcher {
public:
    int heard = 0;
    void WatchedTransformChanged() override { ++heard; }
};

// Root at (10, 0, 0), a quarter turn about Y, scale 2; its child at local (1, 0, 0); the grandchild at
// local (0, 0, 1). The grandchild stands at (12, 0, -2) in the world.
class TransformTest : public testing_support::EngineTest {
public:
    engine::SceneObject& root = scene().CreateObject("Root");
    engine::SceneObject& child = root.CreateChild("Child");
    engine::SceneObject& grandchild = child.CreateChild("Grandchild");

    TransformTest() { Place(); }

    void Place() {
        if (child.parent() != &root) child.SetParent(&root, false);
        Set(root, {10, 0, 0}, kQuarterTurnY, 2);
        Set(child, {1, 0, 0}, {1, 0, 0, 0}, 1);
        Set(grandchild, {0, 0, 1}, {1, 0, 0, 0}, 1);
    }
    static void Set(engine::SceneObject& o, const glm::vec3& position, const glm::quat& rotation,
                    float scale) {
        o.transform().SetLocalPosition(position);
        o.transform().SetLocalRotation(rotation);
        o.transform().SetLocalScale(glm::vec3(scale));
    }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST_F(TransformTest, WorldValuesFollowEveryChangeAboveThem) {
    struct Case {
        const char* change;
        std::function<void(TransformTest&)> apply;
        glm::vec3 position, scale;
        bool turned;  // still a quarter turn about Y in the world
    };
    const Case cases[] = {
        {"nothing", [](TransformTest&) {}, {12, 0, -2}, {2, 2, 2}, true},
        {"the root moves",
         [](TransformTest& t) {
             t.root.transform().SetPosition({0, 0, 0});
         },
         {2, 0, -2},
         {2, 2, 2},
         true},
        {"the root turns back",
         [](TransformTest& t) {
             t.root.transform().SetRotation({1, 0, 0, 0});
         },
         {12, 0, 2},
         {2, 2, 2},
         false},
        {"the child grows",
         [](TransformTest& t) {
             t.child.transform().SetLocalScale({3, 3, 3});
         },
         {16, 0, -2},
         {6, 6, 6},
         true},
        {"the child leaves its parent where it stood",
         [](TransformTest& t) { t.child.SetParent(nullptr, true); },
         {12, 0, -2},
         {2, 2, 2},
         true},
        {"the child leaves its parent keeping its local values",
         [](TransformTest& t) { t.child.SetParent(nullptr, false); },
         {1, 0, 1},
         {1, 1, 1},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Place();
        // Read first, so that a value kept from before the change would show.
        ExpectNear(grandchild.transform().position(), {12, 0, -2});
        c.apply(*this);
        const engine::Transform& t = grandchild.transform();
        ExpectNear(t.position(), c.position);
        ExpectNear(t.lossyScale(), c.scale);
        ExpectNear(t.forward(), c.turned ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1));
        ExpectNear(t.TransformPoint({0, 0, 0}), c.position);
    }
}

TEST_F(TransformTest, WatchersHearOfChangesAboveThemUntilRemoved) {
    CountingWatcher watcher;
    grandchild.transform().AddWatcher(watcher);
    root.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(watcher.heard, 1);

    // After the watcher has read the transform again, the next change above reaches it again.
    grandchild.transform().position();
    child.SetParent(nullptr, false);
    EXPECT_EQ(watcher.heard, 2);

    grandchild.transform().SetLocalPosition({0, 0, 2});
    grandchild.SetLayer(4);
    EXPECT_EQ(watcher.heard, 4);

    grandchild.transform().RemoveWatcher(watcher);
    grandchild.transform().SetLocalPosition({0, 0, 3});
    EXPECT_EQ(watcher.heard, 4);
}

}  // namespace
