// A save cut short by a crash: a child process keeps writing new coin values and is killed with SIGKILL
// at random moments; after every kill the file must load without a reset and hold a value that was written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "game/data/EncryptedJsonSaver.h"
#include "game/data/GameDataStore.h"
#include "game/data/GameManager.h"
#include "tests/support/AnnouncedValues.h"
#include "tests/support/EngineFixture.h"

namespace {

using TowerDefense::Game::GameDataStore;
using TowerDefense::Game::GameManager;

constexpr int kKills = 200;

// The child: a run of the game on `folder` that writes first, first + 1, ... to the coins, sending each
// value down `pipe` before it writes it. It never returns; the parent kills it.
[[noreturn]] void KeepWritingCoins(const std::filesystem::path& folder, std::int32_t first, int pipe) {
    engine::log::SetConsoleEnabled(false);
    engine::Engine run(engine::EngineOptions{folder, "test-device", 1});
    GameManager& manager = run.scenes().active().CreateObject("Profile").AddComponent<GameManager>();
    testing_support::AnnounceAndWrite(pipe, first,
                                      [&](std::int32_t value) { manager.SetCoinsCurrency(value); });
}

class SaveCrashTest : public testing_support::EngineTest {};

TEST_F(SaveCrashTest, AKilledSaveLeavesAFileThatLoadsWithAWrittenValue) {
    Core::Data::EncryptedJsonSaver<GameDataStore> saver("save");
    std::mt19937 random(20261223);
    // A save takes one to a few milliseconds; the kill lands anywhere in the first several of them.
    std::uniform_int_distribution<int> delayMicroseconds(0, 8000);
    std::int32_t stored = 100;  // the first run writes the new profile before its first coin value
    int killsThatChangedTheFile = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const std::int32_t first = stored + 1;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            KeepWritingCoins(dataFolder(), first, pipe[1]);
        }
        ::close(pipe[1]);
        // Waiting for the first value puts every kill inside the writing, whatever the start-up costs.
        std::int32_t announced = 0;
        ASSERT_EQ(::read(pipe[0], &announced, sizeof announced), static_cast<ssize_t>(sizeof announced))
            << "the writer died before writing";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        std::vector<std::int32_t> sent = testing_support::ReadAnnounced(pipe[0]);
        sent.insert(sent.begin(), announced);
        ::close(pipe[0]);

        std::optional<GameDataStore> loaded;
        ASSERT_NO_THROW(ASSERT_TRUE(saver.Load(loaded))) << "after kill " << kill;
        const std::int32_t coins = loaded->currency;
        const bool written = coins >= sent.front() && coins <= sent.back();
        ASSERT_TRUE(coins == stored || written) << "kill " << kill << ": " << coins << " was never written";
        killsThatChangedTheFile += coins != stored;
        stored = coins;
    }
    const auto temporaries = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
            count += entry.path().filename().string().starts_with(".save.");
        return count;
    };
    const int leftByTheLastKill = temporaries();
    EXPECT_LE(leftByTheLastKill, 1) << "every start clears what the cut writes before it left";
    scene().CreateObject("Profile").AddComponent<GameManager>();
    EXPECT_EQ(temporaries(), 0);
    std::cout << "[ crash    ] " << kKills << " kills while saving, " << killsThatChangedTheFile
              << " after at least one finished save; last coins " << stored << "\n";
}

}  // namespace
