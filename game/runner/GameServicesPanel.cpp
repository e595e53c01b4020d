/*
 * Mirrors the game services' open screen in a panel and reports finished runs to those services.
 * The panel polls the services every frame and rebuilds only when the screen differs from the one
 * it last showed. Closing goes the other way round: it asks the services to close, and the panel
 * hides once a later poll sees no screen. The reporter is driven by game state changes instead and
 * shares nothing with the panel but the services.
 */
#include "game/runner/GameServicesPanel.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "game/runner/ScoreManager.h"

namespace _Vantor {

void GameServicesPanel::FrameStep() {
    const platform::GameServices& services = platform::Games();
    const platform::GameServices::Screen screen = services.shownScreen();
    // Without m_filled a first frame with no screen open would match the initial m_shown and leave
    // the panel as the scene had it, possibly visible.
    if (m_filled && screen == m_shown) return;
    m_filled = true;
    m_shown = screen;
    if (engine::SceneObject* shownPanel = panel.get())
        shownPanel->SetActive(screen != platform::GameServices::Screen::None);
    // Also runs for None, taking the achievements branch, but the panel has just been hidden.
    Fill(screen, services);
}

void GameServicesPanel::Fill(platform::GameServices::Screen screen, const platform::GameServices& services) {
    std::string text;
    if (screen == platform::GameServices::Screen::Leaderboards) {
        // The line break goes before each entry except the first, so a board "A" with 120 and "B"
        // with 90 gives two lines and no trailing break.
        for (const auto& [board, best] : services.leaderboards())
            text += (text.empty() ? "" : "\n") + board + "   " + std::to_string(best);
        if (text.empty()) text = "No scores yet";
    } else {
        for (const std::string& achievement : services.achievements())
            text += (text.empty() ? "" : "\n") + achievement;
        if (text.empty()) text = "Nothing unlocked yet";
    }
    if (engine::Text* title = heading.get())
        title->text = screen == platform::GameServices::Screen::Leaderboards ? "LEADERBOARD" : "ACHIEVEMENTS";
    if (engine::Text* list = lines.get()) list->text = text;
}

void GameServicesPanel::Close() {
    platform::Games().CloseScreen();
}

void RunnerAchievements::EnableStep() {
    engine::Component::EnableStep();
    GameManager::GameStateChanged.Add(this, &RunnerAchievements::OnGameStateChanged);
}

void RunnerAchievements::DisableStep() {
    engine::Component::DisableStep();
    GameManager::GameStateChanged.Remove(this, &RunnerAchievements::OnGameStateChanged);
}

void RunnerAchievements::OnGameStateChanged(GameState current, GameState) {
    const ScoreManager* scores = ScoreManager::Instance();
    if (current != GameState::GameOver || !scores) return;
    platform::GameServices& services = platform::Games();
    services.ReportScore(leaderboard, scores->Score);
    // The bound is inclusive: a score of 100 unlocks thresholds 50 and 100 but not 101. Unlocks
    // are sent again on later runs that reach them.
    for (const Achievement& achievement : achievements)
        if (scores->Score >= achievement.score) services.UnlockAchievement(achievement.id);
}

namespace {
const auto panelRegistration = engine::reflect::Register<GameServicesPanel>("_Vantor::GameServicesPanel")
                                   .Field("panel", &GameServicesPanel::panel)
                                   .Field("heading", &GameServicesPanel::heading)
                                   .Field("lines", &GameServicesPanel::lines)
                                   .Operation("Close", &GameServicesPanel::Close);
// Achievement is the element type of the achievements field below, so it is registered as well.
const auto achievementRegistration =
    engine::reflect::Register<RunnerAchievements::Achievement>("_Vantor::RunnerAchievements::Achievement")
        .Field("id", &RunnerAchievements::Achievement::id)
        .Field("score", &RunnerAchievements::Achievement::score);
const auto reporterRegistration = engine::reflect::Register<RunnerAchievements>("_Vantor::RunnerAchievements")
                                      .Field("leaderboard", &RunnerAchievements::leaderboard)
                                      .Field("achievements", &RunnerAchievements::achievements);
}  // namespace

}  // namespace _Vantor
