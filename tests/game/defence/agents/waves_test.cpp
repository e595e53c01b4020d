// Waves and the wave manager: spawn pacing, timed overlap, empty waves and wave numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/object/Asset.h"
#include "engine/object/Scene.h"
#include "game/core/PoolManager.h"
#include "game/defence/agents/TimedWave.h"
#include "game/defence/agents/WaveManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using TowerDefense::Level::SpawnInstruction;
using TowerDefense::Level::TimedWave;
using TowerDefense::Level::Wave;
using TowerDefense::Level::WaveManager;

// Spawns are noted as "wave@seconds since the first wave started" instead of copying templates.
std::vector<std::string>* g_spawns = nullptr;
// Engine time when Start() ran. Subtracting it keeps the noted times independent of how long the
// engine has already been running.
double g_start = 0;

// Overrides just the spawning, so the pacing code of Wave or TimedWave runs unchanged and needs no
// agent configuration or node. Members of Base are reached through this-> because Base depends on
// the template argument.
template <typename Base>
struct Noting : Base {
    void SpawnAgent(const TowerDefense::Agents::Data::AgentConfiguration*,
                    TowerDefense::Nodes::Node*) override {
        g_spawns->push_back(this->sceneObject().name() + "@" +
                            std::to_string(engine::Time::Now().time() - g_start));
    }
};

class WavesTest : public testing_support::EngineTest {
protected:
    WavesTest() {
        // The noting waves have no link to the fixture and write through this global. It points at
        // a member, so the destructor sets it back to null.
        g_spawns = &spawns;
        LoadScene("Waves", [](engine::Scene&) {});
        manager = &scene().CreateObject("Level").AddComponent<WaveManager>();
        // The number is read while the event is being raised, so `changes` keeps the order of wave
        // numbers as a listener sees them.
        manager->waveChanged.Add(this, [this] { changes.push_back(manager->waveNumber()); });
        manager->spawningCompleted.Add(this, [this] { ++completions; });
    }
    ~WavesTest() override { g_spawns = nullptr; }

    template <typename W = Wave>
    W& AddWave(const std::string& name, const std::vector<float>& delays) {
        W& wave = scene().CreateObject(name).AddComponent<Noting<W>>();
        for (float delay : delays)
            wave.spawnInstructions.push_back(SpawnInstruction{{}, delay, {}});
        // Waves run in the order of the AddWave calls, so add them before Start().
        manager->waves.emplace_back(&wave);
        return wave;
    }
    void Start() {
        g_start = engine::Time::Now().time();
        manager->StartWaves();
    }
    // Each spawn's time, rounded to the frame it fell in.
    std::vector<std::string> SpawnFrames() const {
        std::vector<std::string> out;
        for (const std::string& s : spawns) {
            const auto at = s.find('@');
            const double seconds = std::stod(s.substr(at + 1));
            // Adding 0.5 before the cut to int rounds to the nearest tenth: 2.1 s becomes 21.5 and
            // then 21.
            out.push_back(s.substr(0, at) + "@" + std::to_string(int(seconds * 10 + 0.5)));
        }
        return out;
    }

    WaveManager* manager = nullptr;
    std::vector<std::string> spawns;
    std::vector<int> changes;
    int completions = 0;
};

// Times are in tenths of a second after StartWaves.
struct PacingCase {
    std::vector<float> delays;
    std::vector<std::string> expected;
};

TEST_F(WavesTest, SpawnsArePacedFromThePreviousSpawnAndNoDelaySpawnsInTheSameFrame) {
    // A zero delay spawns on the first frame, at 0.1 s, and a second zero shares that frame. The
    // delay of 2 then counts from that spawn, giving 2.1 s, or 21. A negative delay acts like
    // zero.
    const std::vector<PacingCase> cases = {
        {{0, 0, 2}, {"A@1", "A@1", "A@21"}},
        {{1, 0.5f}, {"A@10", "A@15"}},
        {{-3, 0}, {"A@1", "A@1"}},
    };
    // The cases share one manager, so the spawns, the completion count and the wave list are reset
    // before each.
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.delays));
        spawns.clear();
        completions = 0;
        manager->waves.clear();
        Wave& wave = AddWave("A", c.delays);
        int waveEnds = 0;
        wave.waveCompleted.Add(
            this, [&waveEnds] { ++waveEnds; }, 7);
        Start();
        RunSeconds(3);
        EXPECT_EQ(SpawnFrames(), c.expected);
        EXPECT_EQ(waveEnds, 1);
        EXPECT_EQ(completions, 1);
        EXPECT_FLOAT_EQ(wave.progress(), 1);
        // The listener captures the local waveEnds by reference, so it has to go before the loop
        // body ends. The 7 matches the one given to Add.
        wave.waveCompleted.Remove(this, 7);
    }
}

TEST_F(WavesTest, ATimedWaveHandsOverAtItsTimeAndKeepsSpawning) {
    // A spawns at 0.1, 5.1, 10.1 and 15.1 s. B starts at 10 s whatever A has left, and spawns half
    // a second later.
    TimedWave& first = AddWave<TimedWave>("A", {0, 5, 5, 5});
    first.timeToNextWave = 10;
    AddWave("B", {0.5f});
    Start();
    RunSeconds(5);
    EXPECT_NEAR(manager->waveProgress(), 0.5f, 0.02f);
    EXPECT_EQ(manager->waveNumber(), 1);
    RunSeconds(5.6);
    // B started at 10 s, while A still has its spawn at 15.1 s to make.
    EXPECT_EQ(SpawnFrames(), (std::vector<std::string>{"A@1", "A@51", "A@101", "B@105"}));
    // Completion follows the last wave, B, although A still has a spawn to make. The check at the
    // end shows that A finishing later does not raise it again.
    EXPECT_EQ(completions, 1);
    RunSeconds(5);
    EXPECT_EQ(SpawnFrames(), (std::vector<std::string>{"A@1", "A@51", "A@101", "B@105", "A@151"}));
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(completions, 1);
}

TEST_F(WavesTest, EmptyWavesCompleteAtOnceAndTheNumberEndsOnTheLastWave) {
    AddWave("A", {});
    AddWave("B", {0.2f});
    AddWave("C", {});
    Start();
    EXPECT_TRUE(logs.Contains("[LEVEL] Empty Wave"));
    // No frame has run yet: the empty A completed inside StartWaves and B is already current.
    EXPECT_EQ(manager->waveNumber(), 2);
    RunSeconds(0.5);
    EXPECT_EQ(SpawnFrames(), (std::vector<std::string>{"B@2"}));
    EXPECT_EQ(completions, 1);
    // C is empty and last, so the number stays at 3 and does not step past the total.
    EXPECT_EQ(manager->waveNumber(), manager->totalWaves());
}

TEST_F(WavesTest, NoWavesReportsSpawningCompletedWithAWarning) {
    Start();
    EXPECT_TRUE(logs.Contains("[LEVEL] No Waves on wave manager. Calling spawningCompleted"));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->waveProgress(), 0);
}

TEST_F(WavesTest, AMissingWaveIsNamedAndSkipped) {
    // An empty reference in the first place. The message counts waves from 1, and skipping costs
    // no time, as B still spawns on the first frame.
    manager->waves.emplace_back();
    AddWave("B", {0});
    Start();
    RunSeconds(0.2);
    EXPECT_TRUE(logs.Contains("[LEVEL] Wave 1 of Level is missing"));
    EXPECT_EQ(SpawnFrames(), (std::vector<std::string>{"B@1"}));
    EXPECT_EQ(completions, 1);
}

}  // namespace
