// Kills a run of the game again and again while it saves the profile, flushes the settings and writes the
// notifications file, then starts the game on what is left after every kill. Nothing written may be lost
// (the save loads without a reset, each value is one that was written, never an older one), and the start
// leaves no temporary file behind.
//
//   write_kill_soak [KILLS]   (./dev soak [KILLS]; 1000 kills unless told otherwise)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "game/data/GameManager.h"
#include "platform/notifications/LocalNotifications.h"
#include "tests/support/AnnouncedValues.h"

namespace {

using TowerDefense::Game::GameManager;

constexpr const char* kDevice = "soak-device";
constexpr const char* kSettingKey = "SoakValue";

platform::LocalNotifications Notifications(const std::filesystem::path& folder) {
    return platform::LocalNotifications(folder / "notifications.json",
                                        [] { return std::chrono::system_clock::from_time_t(1'800'000'000); });
}

// The child: writes first, first + 1, … to the coins, the settings and the notifications' badge, sending
// each value down `pipe` before writing it. It never returns; the parent kills it.
[[noreturn]] void KeepWriting(const std::filesystem::path& folder, std::int32_t first, int pipe) {
    engine::log::SetConsoleEnabled(false);
    engine::Engine run(engine::EngineOptions{folder, kDevice, true, 1});
    GameManager& manager = run.scenes().active().CreateObject("Profile").AddComponent<GameManager>();
    platform::LocalNotifications notifications = Notifications(folder);
    testing_support::AnnounceAndWrite(pipe, first, [&](std::int32_t value) {
        manager.SetCoinsCurrency(value);
        run.settings().SetInt(kSettingKey, value);
        if (!run.settings().Flush()) ::_exit(3);
        notifications.SetApplicationIconBadgeNumber(value);
    });
}

int Temporaries(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().starts_with(".");
    return count;
}

// One of the three stores after a kill: its value must be the one before or one that was sent since.
struct Store {
    const char* name;
    std::int32_t kept;
    int lost = 0;
    void Check(std::int32_t now, const std::vector<std::int32_t>& sent) {
        if (now != kept && (now < sent.front() || now > sent.back())) {
            ++lost;
            std::fprintf(stderr, "%s: %d was never written (before %d, sent %d..%d)\n", name, now, kept,
                         sent.front(), sent.back());
        }
        kept = now;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (kills <= 0) {
        std::fprintf(stderr, "usage: %s [KILLS]\n", argv[0]);
        return 2;
    }
    engine::log::SetConsoleEnabled(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vorthanix-soak-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> delayMicroseconds(0, 8000);
    Store coins{"coins", 100};
    Store setting{"setting", 0};
    Store badge{"badge", 0};
    int resets = 0, cutWrites = 0, temporariesAfterStart = 0;
    for (int kill = 0; kill < kills; ++kill) {
        int pipe[2];
        if (::pipe(pipe) != 0) return 2;
        const std::int32_t first = std::max({coins.kept, setting.kept, badge.kept}) + 1;
        const pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) {
            ::close(pipe[0]);
            KeepWriting(folder, first, pipe[1]);
        }
        ::close(pipe[1]);
        std::int32_t announced = 0;
        if (::read(pipe[0], &announced, sizeof announced) != sizeof announced) {
            std::fprintf(stderr, "kill %d: the writer died before writing\n", kill);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::vector<std::int32_t> sent = testing_support::ReadAnnounced(pipe[0]);
        sent.insert(sent.begin(), announced);
        ::close(pipe[0]);
        cutWrites += Temporaries(folder) > 0;

        // The next start.
        engine::LogCapture logs;
        engine::Engine run(engine::EngineOptions{folder, kDevice, true, 1});
        GameManager& manager = run.scenes().active().CreateObject("Profile").AddComponent<GameManager>();
        run.RunFrame(1.0f / 60.0f);
        platform::LocalNotifications notifications = Notifications(folder);
        resets += logs.Contains("Failed to load data") || logs.Contains("unreadable");
        coins.Check(manager.coinsCurrency(), sent);
        setting.Check(run.settings().GetInt(kSettingKey), sent);
        badge.Check(notifications.GetApplicationIconBadgeNumber(), sent);
        temporariesAfterStart += Temporaries(folder);
    }
    std::filesystem::remove_all(folder);
    const int lost = coins.lost + setting.lost + badge.lost + resets;
    std::printf(
        "soak: %d kills while saving the profile, the settings and the notifications; %d cut a write "
        "short; %d values lost, %d unreadable files, %d temporary files left after the next start\n",
        kills, cutWrites, coins.lost + setting.lost + badge.lost, resets, temporariesAfterStart);
    return lost == 0 && temporariesAfterStart == 0 ? 0 : 1;
}
