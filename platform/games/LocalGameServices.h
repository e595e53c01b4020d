#pragma once
// Game services kept on the device: the leaderboards' best scores and the unlocked achievements live in
// one JSON file of the data folder. The file is outside input: a damaged one is named in the log, set aside
// beside itself and the services start empty.
#include <filesystem>

#include "platform/games/GameServices.h"

namespace platform {

class LocalGameServices : public GameServices {
public:
    static constexpr const char* kFileName = "game_services.json";

    explicit LocalGameServices(std::filesystem::path file);

    bool IsInitialised() const override { return m_initialised; }
    // Reads the file.
    void Initialise() override;
    void ShowLeaderboards() override;
    void ShowAchievements() override;
    Screen shownScreen() const override { return m_screen; }
    void CloseScreen() override { m_screen = Screen::None; }
    void ReportScore(const std::string& leaderboard, std::int64_t score) override;
    void UnlockAchievement(const std::string& achievement) override;
    const std::map<std::string, std::int64_t>& leaderboards() const override { return m_leaderboards; }
    const std::vector<std::string>& achievements() const override { return m_achievements; }

private:
    void Load();
    void Save() const;
    void Show(Screen screen);

    std::filesystem::path m_file;
    bool m_initialised = false;
    Screen m_screen = Screen::None;
    std::map<std::string, std::int64_t> m_leaderboards;
    std::vector<std::string> m_achievements;
};

}  // namespace platform
