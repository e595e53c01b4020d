// The picker wheel: weighted draws from the engine's random source, the end handler, forced landings.
#include <gtest/gtest.h>

#include <array>

#include "engine/base/Random.h"
#include "platform/wheel/PickerWheel.h"
#include "tests/support/EngineFixture.h"

namespace {

// Spins a wheel in the engine's test scene and collects the winners. MakeWheel gives it one piece
// per chance and a listener that appends the winning piece's index to `won`; the tests then spin,
// let simulated time run past the half-second turn, and read `won` in order. A spin only counts
// once the turn before it has ended.
class PickerWheelTest : public testing_support::EngineTest {
protected:
    platform::PickerWheel& MakeWheel(std::vector<float> chances) {
        auto& wheel = scene().CreateObject("Wheel").AddComponent<platform::PickerWheel>();
        for (float chance : chances)
            wheel.wheelPieces.push_back({"", "Gold", 1, chance, -1});
        wheel.spinDuration = 0.5f;
        wheel.AddSpinEndListener([this](const platform::WheelPiece& piece) { won.push_back(piece.Index); });
        RunFrames(1);
        return wheel;
    }
    std::vector<int> won;
};

TEST_F(PickerWheelTest, ATurnEndsAfterItsDurationWithOneWinner) {
    platform::PickerWheel& wheel = MakeWheel({10, 10, 10});
    wheel.Spin();
    wheel.Spin();  // ignored while turning
    // At 0.3 s the half-second turn is still going; the 0.4 s below bring it to 0.7 s, past its
    // end.
    RunSeconds(0.3);
    EXPECT_TRUE(wheel.isSpinning());
    EXPECT_TRUE(won.empty());
    RunSeconds(0.4);
    EXPECT_FALSE(wheel.isSpinning());
    ASSERT_EQ(won.size(), 1u);
    EXPECT_GE(won[0], 0);
    EXPECT_LT(won[0], 3);
}

TEST_F(PickerWheelTest, WinnersFollowTheChancesAndZeroChancesNeverWin) {
    platform::PickerWheel& wheel = MakeWheel({60, 0, 30, 10});
    // A fixed seed makes the draws the same on each run, so the tolerances below cannot fail by
    // chance now and then.
    engine::Random::Global().Seed(7);
    std::array<int, 4> wins{};
    for (int n = 0; n < 2000; ++n) {
        wheel.Spin();
        RunSeconds(0.55, 0.05f);
    }
    for (int index : won)
        ++wins[static_cast<std::size_t>(index)];
    EXPECT_EQ(won.size(), 2000u);
    EXPECT_EQ(wins[1], 0);
    // The chances add up to 100, so a chance of 60 expects 2000 * 60 / 100 = 1200 wins.
    EXPECT_NEAR(wins[0], 1200, 90);
    EXPECT_NEAR(wins[2], 600, 70);
    EXPECT_NEAR(wins[3], 200, 45);
}

TEST_F(PickerWheelTest, ALandingCanBeFixedForTheNextTurnOnly) {
    platform::PickerWheel& wheel = MakeWheel({100, 0});
    // Indices start at 0, so 2 is past the end of two pieces and is refused.
    EXPECT_FALSE(wheel.LandNextOn(2));
    EXPECT_TRUE(wheel.LandNextOn(1));
    wheel.Spin();
    RunSeconds(0.6);
    wheel.Spin();
    RunSeconds(0.6);
    EXPECT_EQ(won, (std::vector<int>{1, 0}));
}

TEST_F(PickerWheelTest, AWheelWithoutPiecesDoesNotTurn) {
    platform::PickerWheel& wheel = MakeWheel({});
    wheel.Spin();
    EXPECT_FALSE(wheel.isSpinning());
    EXPECT_TRUE(logs.Contains("has no pieces to spin"));
}

}  // namespace
