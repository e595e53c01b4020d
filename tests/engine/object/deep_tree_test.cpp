// Trees far deeper than any content makes (code can nest objects without limit): naming, copying and
// destroying them walk with stacks of their own, never one call per level. The walks run on a thread with
// a small call stack, which one call per level would overflow.
#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <memory>

#include "engine/object/SceneObject.h"
#include "engine/object/TemplateCopy.h"
#include "tests/support/EngineFixture.h"

namespace {

class DeepTreeTest : public testing_support::EngineTest {};

// Runs `work` on a thread whose call stack holds `bytes`.
void OnSmallStack(std::size_t bytes, std::function<void()> work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* w) -> void* {
                      (*static_cast<std::function<void()>*>(w))();
                      return nullptr;
                  },
                  &work),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST_F(DeepTreeTest, AChainOfTenThousandObjectsIsNamedCopiedAndDestroyedOnASmallStack) {
    constexpr int kDepth = 10'000;
    auto top = std::make_unique<engine::SceneObject>("a");
    engine::SceneObject* deepest = top.get();
    for (int i = 1; i < kDepth; ++i)
        deepest = &deepest->AdoptChild(std::make_unique<engine::SceneObject>(i % 2 ? "b" : "a"));
    deepest->SetName("end");

    OnSmallStack(256 * 1024, [&] {
        const std::string path = deepest->path();
        EXPECT_EQ(path.size(), 2u * (kDepth - 1) + 4);
        EXPECT_EQ(path.substr(0, 6), "/a/b/a");
        EXPECT_EQ(path.substr(path.size() - 6), "/a/end");

        std::unique_ptr<engine::SceneObject> copy = engine::CloneTree(*top);
        const engine::SceneObject* copied = copy.get();
        int depth = 1;
        while (!copied->children().empty()) {
            ASSERT_EQ(copied->children().size(), 1u);
            copied = copied->children().front().get();
            ++depth;
        }
        EXPECT_EQ(depth, kDepth);
        EXPECT_EQ(copied->path(), path);

        copy.reset();
        top.reset();  // neither may exhaust the stack
    });
}

}  // namespace
