// The random sound of a scene object: clips drawn by weight, and the messages for what is missing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/SoundPlayer.h"
#include "engine/base/Random.h"
#include "engine/object/Scene.h"
#include "game/defence/agents/RandomAudioSource.h"
#include "tests/support/EngineFixture.h"

namespace {

using ActionGameFramework::Audio::RandomAudioSource;
using ActionGameFramework::Audio::WeightedAudioList;

// The clips are fixture members because the weighted lists hold plain pointers to them, so they
// have to outlive each source built in a test. Their names are what the tests compare.
class RandomAudioSourceTest : public testing_support::EngineTest {
protected:
    RandomAudioSourceTest() {
        LoadScene("Sounds", [](engine::Scene&) {});
        horn.SetName("Horn");
        drum.SetName("Drum");
    }
    engine::AudioClip horn;
    engine::AudioClip drum;
};

TEST_F(RandomAudioSourceTest, ClipsAreDrawnInProportionToTheirWeights) {
    engine::Random::Global().Seed(7);
    WeightedAudioList list;
    // The entry of weight 0 adds nothing to the sum (3 + 1 + 0 = 4), so Horn should get 3/4 of the
    // 4000 draws and Drum 1/4.
    list.weightedItems = {{&horn, 3}, {&drum, 1}, {&drum, 0}};
    EXPECT_EQ(list.weightSum(), 4);
    std::map<std::string, int> draws;
    for (int i = 0; i < 4000; ++i)
        ++draws[list.WeightedSelection()->name()];
    // One standard deviation here is about 27 draws, so 150 leaves wide room, and the fixed seed
    // makes the run repeatable.
    EXPECT_NEAR(draws["Horn"], 3000, 150);
    EXPECT_NEAR(draws["Drum"], 1000, 150);
}

TEST_F(RandomAudioSourceTest, PlaysOnEnableOnItsObjectsSoundPlayer) {
    // Created inactive so that the clips and playOnEnabled are in place before SetActive enables
    // the source.
    engine::SceneObject& object = scene().CreateObject("Gate", false);
    auto& player = object.AddComponent<engine::SoundPlayer>();
    auto& source = object.AddComponent<RandomAudioSource>();
    source.clips.weightedItems = {{&horn, 1}};
    source.playOnEnabled = true;
    object.SetActive(true);
    // An assertion that stops the test, since back() on an empty list is undefined.
    ASSERT_EQ(player.played().size(), 1u);
    EXPECT_EQ(player.played().back().clip, "Horn");
    source.PlayRandomClip();
    EXPECT_EQ(player.played().size(), 2u);
}

// What is missing, and the message it gives; nothing plays.
struct MissingCase {
    bool withPlayer;
    // Gives one Horn entry per weight. No entries and nothing but zero weights both end in the
    // same message.
    std::vector<int> weights;
    const char* message;
};

TEST_F(RandomAudioSourceTest, AMissingPlayerOrClipsIsNamedAndNothingPlays) {
    const std::vector<MissingCase> cases = {
        {false, {1}, "[RANDOM AUDIO SOURCE] Missing audio source"},
        {true, {}, "[RANDOM AUDIO SOURCE] Missing audio clips"},
        {true, {0, 0}, "[RANDOM AUDIO SOURCE] Missing audio clips"},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.message);
        // The last two cases expect the same text, so a message left from the second would let the
        // third pass wrongly.
        logs.Clear();
        engine::SceneObject& object = scene().CreateObject("Gate");
        engine::SoundPlayer* player = c.withPlayer ? &object.AddComponent<engine::SoundPlayer>() : nullptr;
        auto& source = object.AddComponent<RandomAudioSource>();
        for (int w : c.weights)
            source.clips.weightedItems.push_back({&horn, w});
        source.PlayRandomClip();
        EXPECT_TRUE(logs.Contains(c.message));
        if (player) {
            EXPECT_TRUE(player->played().empty());
        }
    }
}

}  // namespace
