// Object pools, the pool manager, poolable copies and serialisable interface references.
#include <gtest/gtest.h>

#include "engine/content/SceneChecks.h"
#include "engine/object/Asset.h"
#include "engine/scene/Scene.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/core/Poolable.h"
#include "game/core/SerializableInterface.h"
#include "tests/support/EngineFixture.h"

namespace {

using Core::Utilities::AutoComponentPrefabPool;
using Core::Utilities::Pool;
using Core::Utilities::Poolable;
using Core::Utilities::PoolManager;

// Numbers 1, 2, 3... in the order they are made.
Pool<int> Counting(int capacity, int* made) {
    // The counter is held by pointer and must outlive the pool. It equals the number of factory
    // calls so far, which is how the tests see whether the pool grew.
    return Pool<int>([made] { return ++*made; }, capacity);
}

TEST(Pool, GrowsOneAtATimeAndHandsOutTheLastMadeFirst) {
    int made = 0;
    Pool<int> pool = Counting(3, &made);
    // The whole capacity is made on construction. Elements are then taken from the end, so 1, 2, 3
    // come out as 3, 2, 1, and the next Get finds none left and makes 4.
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool.Get(), 3);
    EXPECT_EQ(pool.Get(), 2);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.Get(), 4) << "a fourth Get makes one more";
    EXPECT_EQ(made, 4);
    pool.Return(2);
    EXPECT_EQ(pool.Get(), 2) << "a returned element comes out again";
    EXPECT_EQ(made, 4);
}

TEST(Pool, ResetRunsOnEveryGetUnlessOverridden) {
    int made = 0, resets = 0, overrides = 0;
    Pool<int> pool([&] { return ++made; }, [&](int) { ++resets; }, 2);
    pool.Get();
    // An action passed to Get replaces the pool's own reset for that call, so the count of resets
    // stays at 1.
    pool.Get([&](int) { ++overrides; });
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(overrides, 1);
}

TEST(Pool, ReturningAnElementTwiceOrAForeignOneFailsAndChangesNothing) {
    int made = 0;
    Pool<int> pool = Counting(2, &made);
    const int element = pool.Get();
    pool.Return(element);
    // The first value belongs to the pool but is already back, and 99 was not made by it. Both are
    // refused with the same message.
    for (int wrong : {element, 99}) {
        try {
            pool.Return(wrong);
            // ADD_FAILURE lets the loop go on to the second value, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no error for " << wrong;
        } catch (const engine::InvalidOperationError& e) {
            EXPECT_EQ(std::string(e.what()), "Trying to return an item to a pool that does not contain it: " +
                                                 std::to_string(wrong) + ", Core::Utilities::Pool<int>");
        }
    }
    // A refused return must not add an entry. Otherwise the same element could later be handed out
    // to two users at once.
    EXPECT_EQ(pool.available(), 2u);
    EXPECT_EQ(pool.size(), 2u);
}

TEST(Pool, ReturnAllTakesBackOnlyTheHandedOutElements) {
    int made = 0;
    Pool<int> pool = Counting(5, &made);
    pool.Get();
    pool.Get();
    std::vector<int> preReturned;
    pool.ReturnAll([&](int e) { preReturned.push_back(e); });
    // The two Gets took 5 and then 4, but the callback sees 4 before 5, so elements come back in
    // the order they were made and not the order they were taken. The three still in the pool are
    // skipped.
    EXPECT_EQ(preReturned, (std::vector<int>{4, 5}));
    EXPECT_EQ(pool.available(), 5u);
}

TEST(Pool, AMissingFactoryOrOneThatMakesNothingIsAnError) {
    try {
        Pool<int> pool(nullptr);
        ADD_FAILURE();
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.paramName(), "factory");
    }
    // Unlike a missing factory, a missing template is no error on construction. It shows only when
    // Get tries to make a copy.
    AutoComponentPrefabPool<Poolable> empty(nullptr);
    EXPECT_THROW(
        {
            try {
                empty.Get();
            } catch (const engine::InvalidOperationError& e) {
                EXPECT_STREQ(e.what(), "Failed to grow pool");
                // Passed on after the message is checked, so that the outer EXPECT_THROW can check
                // the type.
                throw;
            }
        },
        engine::InvalidOperationError);
}

// Gives each test a scene with two inactive templates, Shell and Spark, and no manager. A test
// that wants one calls Manager with the templates to list, possibly none or the same one twice.
class PoolManagerTest : public testing_support::EngineTest {
protected:
    PoolManagerTest() {
        LoadScene("Pools", [](engine::Scene&) {});
        // Templates are inactive objects standing in for the content's templates.
        for (const char* name : {"Shell", "Spark"}) {
            engine::SceneObject& object = scene().CreateObject(name, false);
            // This capacity is the 3 that the size checks below expect.
            object.AddComponent<Poolable>().initialPoolCapacity = 3;
            prefabs.push_back(object.GetComponent<Poolable>());
        }
    }
    PoolManager& Manager(std::vector<Poolable*> listed) {
        auto& manager = scene().CreateObject("Pools").AddComponent<PoolManager>();
        for (Poolable* p : listed)
            manager.poolables.emplace_back(p);
        // The pools are built in the manager's first frame. The list has to be filled before that,
        // and FindPool is useful only after it.
        RunFrames(1);
        return manager;
    }
    std::vector<Poolable*> prefabs;
};

TEST_F(PoolManagerTest, ListedTemplatesGetTheirCopiesUnderTheManagerAtTheStart) {
    PoolManager& manager = Manager({prefabs[0]});
    auto* pool = manager.FindPool(prefabs[0]);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->size(), 3u);
    EXPECT_EQ(manager.sceneObject().children().size(), 3u);
    for (const auto& child : manager.sceneObject().children())
        EXPECT_FALSE(child->activeSelf());
    // FindPool only looks a pool up. It does not make one for a template that is not listed.
    EXPECT_EQ(manager.FindPool(prefabs[1]), nullptr);
}

TEST_F(PoolManagerTest, CopiesComeOutActiveWithTheirPoolAndGoBackInactive) {
    PoolManager& manager = Manager({prefabs[0]});
    engine::SceneObject& shell = Poolable::TryGetPoolable(prefabs[0]->sceneObject());
    EXPECT_TRUE(shell.activeInHierarchy());
    auto* poolable = shell.GetComponent<Poolable>();
    // A copy refers to its pool weakly. An expired reference marks a copy without a pool, as in
    // the test without a manager.
    EXPECT_FALSE(poolable->pool.expired());
    // Moves the copy away from the manager, so the parent check below proves that TryPool puts it
    // back.
    shell.SetParent(nullptr);
    Poolable::TryPool(shell);
    EXPECT_FALSE(shell.activeSelf());
    EXPECT_EQ(shell.parent(), &manager.sceneObject());
    EXPECT_EQ(manager.FindPool(prefabs[0])->available(), 3u);
    // The last element returned is the first handed out, so the same object comes back although
    // two others were free.
    EXPECT_EQ(&Poolable::TryGetPoolable(prefabs[0]->sceneObject()), &shell) << "the same copy again";

    // A template not listed gets its pool on first use.
    Poolable* spark = Poolable::TryGetPoolable<Poolable>(prefabs[1]->sceneObject());
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(manager.FindPool(prefabs[1])->size(), 3u);
}

TEST_F(PoolManagerTest, WithoutAManagerCopiesAreFreshAndTryPoolDestroysThem) {
    engine::SceneObject& copy = Poolable::TryGetPoolable(prefabs[0]->sceneObject());
    EXPECT_TRUE(copy.GetComponent<Poolable>()->pool.expired());
    // The reference turns empty once the object is destroyed, so it can be tested where a plain
    // pointer could not.
    const engine::Ref<engine::SceneObject> ref(&copy);
    Poolable::TryPool(copy);
    RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(PoolManagerTest, ATemplateListedTwiceKeepsItsFirstPoolAndSaysSo) {
    PoolManager& manager = Manager({prefabs[0], prefabs[0]});
    // A second pool or a second filling would show as another pool or as 6 copies.
    EXPECT_EQ(manager.FindPool(prefabs[0])->size(), 3u);
    EXPECT_TRUE(logs.Contains("[POOL] /Pools: template Shell is listed more than once in poolables"));
    // The scene checks find the same mistake without relying on the log, and report it once.
    const std::vector<std::string> problems = engine::content::RunSceneChecks(scene());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("template Shell is listed more than once"), std::string::npos);
}

struct Greeter : Core::Utilities::ISerializableInterface {
    virtual std::string Hello() const = 0;
};
// Asset and Greeter are unrelated bases. The reference is set as an asset and has to be cast
// across to the interface.
struct GreeterAsset : engine::Asset, Greeter {
    std::string Hello() const override { return "hello"; }
};
struct PlainAsset : engine::Asset {};

TEST(SerializableInterface, GivesTheReferencedObjectAsTheInterface) {
    Core::Utilities::SerializableInterfaceOf<Greeter> reference;
    EXPECT_EQ(reference.GetInterface(), nullptr) << "an empty reference is no error";
    GreeterAsset greeter;
    reference.tessarObjectReference = &greeter;
    ASSERT_NE(reference.GetInterface(), nullptr);
    EXPECT_EQ(reference.GetInterface()->Hello(), "hello");
    PlainAsset plain;
    reference.tessarObjectReference = &plain;
    // An object of the wrong kind raises an error, while an empty reference gives null, so the two
    // cases can be told apart.
    EXPECT_THROW(reference.GetInterface(), engine::InvalidCastError);
}

}  // namespace
