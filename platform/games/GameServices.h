#pragma once
// The game-services platform as the game reaches it: leaderboards and achievements. They must be started
// (Initialise) before anything shows or is reported; until then reports are dropped, as on a phone that is
// not signed in.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

class GameServices {
public:
    enum class Screen { None, Leaderboards, Achievements };

    virtual ~GameServices() = default;
    virtual bool IsInitialised() const = 0;
    virtual void Initialise() = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;
    // The screen the player asked for last, until it is closed.
    virtual Screen shownScreen() const = 0;
    virtual void CloseScreen() = 0;
    // Keeps `score` on `leaderboard` when it beats the best one there.
    virtual void ReportScore(const std::string& leaderboard, std::int64_t score) = 0;
    virtual void UnlockAchievement(const std::string& achievement) = 0;
    // Best score by leaderboard name.
    virtual const std::map<std::string, std::int64_t>& leaderboards() const = 0;
    // Unlocked achievements, in the order they were unlocked.
    virtual const std::vector<std::string>& achievements() const = 0;
};

// The running engine's installed service, else the local one over its data folder (made on first use).
GameServices& Games();

}  // namespace platform
