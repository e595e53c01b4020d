// Index stepping, shuffling, weighted selection and averaging.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object/Scene.h"
#include "game/core/IListExtensions.h"
#include "game/core/VectorHelper.h"
#include "tests/support/EngineFixture.h"

namespace {

using Core::Extensions::IListExtensions;

// Checks the list helpers on plain vectors and the averaging helper on components in a scene. Next
// and Prev change the index passed to them and return whether a step was made, while Shuffle
// returns a new list. Weighted selection draws a random number below the given sum and walks the
// weights until it finds the range holding it, so the caller's sum must match the weights. Those
// tests either seed the shared generator or repeat the draw until the outcome is practically
// certain.
TEST(ListHelpersTest, NextAndPrevWithAndWithoutWrap) {
    const std::vector<int> three{1, 2, 3};
    struct Case {
        bool next;
        int start;
        bool wrap;
        int index;
        bool result;
    };
    // From index 2 of three, Next with wrap goes to 0 and returns true. Without wrap the index
    // stays at 2 and the result is false. Prev mirrors this at index 0.
    for (const Case& c :
         {Case{true, 2, true, 0, true}, Case{true, 2, false, 2, false}, Case{true, 0, false, 1, true},
          Case{false, 0, false, 0, false}, Case{false, 0, true, 2, true}, Case{false, 2, false, 1, true}}) {
        int index = c.start;
        const bool result = c.next ? IListExtensions::Next(three, index, c.wrap)
                                   : IListExtensions::Prev(three, index, c.wrap);
        EXPECT_EQ(index, c.index) << c.next << c.start << c.wrap;
        EXPECT_EQ(result, c.result) << c.next << c.start << c.wrap;
    }
    // An empty list has no index to wrap to, so even with wrap the call returns false and leaves
    // the number alone, though it is out of range.
    int index = 5;
    const std::vector<int> empty;
    EXPECT_FALSE(IListExtensions::Next(empty, index, true));
    EXPECT_EQ(index, 5);
}

TEST(ListHelpersTest, ShuffleKeepsTheElementsAndTheOriginal) {
    const std::vector<int> original{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> shuffled = IListExtensions::Shuffle(original);
    EXPECT_EQ(original, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Sorting compares the contents alone. The shuffled order is not checked, since a shuffle may
    // by chance return the original order.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, original);
}

TEST(ListHelpersTest, WeightedSelectionCoversExactlyTheWeightedRanges) {
    const std::vector<int> weights{1, 0, 3};
    std::vector<int> hits(3, 0);
    // A fixed seed makes the counts below repeat exactly from run to run.
    engine::Random::Global().Seed(7);
    for (int i = 0; i < 4000; ++i)
        ++hits[static_cast<std::size_t>(
            IListExtensions::WeightedSelectionIndex(weights, 4, [](int w) { return w; }))];
    EXPECT_EQ(hits[1], 0);
    // A weight of 1 in a sum of 4 should win a quarter of 4000 draws. The spread of such a count
    // is about 27, so a margin of 120 is wide yet still catches a range that is off by one.
    EXPECT_NEAR(hits[0], 1000, 120);
    EXPECT_NEAR(hits[2], 3000, 120);
    // The weights become 3, 0 and 3 while the sum is 3, so every draw falls in the first range.
    // The result is the element 1, not its index 0.
    EXPECT_EQ(IListExtensions::WeightedSelection(weights, 3, [](int w) { return w == 0 ? 0 : 3; }), 1);
}

TEST(ListHelpersTest, WeightedSelectionErrorsCarryTheirMessages) {
    const std::vector<int> two{1, 1};
    auto weight = [](int w) { return w; };
    try {
        IListExtensions::WeightedSelectionIndex(two, 0, weight);
        FAIL();
    } catch (const engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "WeightSum should be a positive value");
        EXPECT_EQ(e.paramName(), "weightSum");
    }
    try {
        // The sum is positive, so the call gets past the check of the sum and fails on the empty
        // list.
        IListExtensions::WeightedSelectionIndex(std::vector<int>{}, 3, weight);
        FAIL();
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Cannot perform selection on an empty collection");
    }
    // A sum of 3 over weights (1, 1): some draw (r = 2) runs past the end.
    bool raised = false;
    // Draws are 0, 1 or 2 and the weights cover only 0 and 1, so about one call in three fails.
    // Two hundred calls without a failure are practically impossible.
    for (int i = 0; i < 200 && !raised; ++i) {
        try {
            IListExtensions::WeightedSelectionIndex(two, 3, weight);
        } catch (const engine::ArgumentError& e) {
            raised = true;
            EXPECT_STREQ(e.what(), "Weighted selection exceeded indexable range. Is your weightSum correct?");
        }
    }
    EXPECT_TRUE(raised);
    EXPECT_THROW(IListExtensions::WeightedSelectionIndex(two, -1.0f, [](int) { return 1.0f; }),
                 engine::ArgumentError);
    // With fractional weights the zero entry covers nothing, so the draw lands on index 1.
    EXPECT_EQ(IListExtensions::WeightedSelectionIndex(std::vector<float>{0.0f, 2.5f}, 2.5f,
                                                      [](float w) { return w; }),
              1);
}

class VectorHelperTest : public testing_support::EngineTest {};

TEST_F(VectorHelperTest, NullEntriesCountInTheDivisor) {
    auto& a = scene().CreateObject("A").AddComponent<engine::Component>();
    auto& b = scene().CreateObject("B").AddComponent<engine::Component>();
    b.transform().SetPosition({4, 0, 0});
    const std::vector<engine::Component*> set{&a, &b, nullptr};
    // The x positions are 0 and 4, and the null entry adds nothing but is counted: 4 / 3 rather
    // than 4 / 2.
    EXPECT_NEAR(Core::Utilities::VectorHelper::FindAveragePosition(set).x, 4.0f / 3.0f, 1e-6f);
    // An empty set divides zero by zero and gives a value that is not a number instead of an
    // error, so callers have to check for it.
    EXPECT_TRUE(
        std::isnan(Core::Utilities::VectorHelper::FindAveragePosition(std::vector<engine::Component*>{}).x));
}

}  // namespace
