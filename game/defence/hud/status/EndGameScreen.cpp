/*
 * Listens for the level manager's completed and failed events and turns either into the end
 * screen. Victory and Defeat both go through OpenEndGameScreen, which scores the bases, fills the
 * panel, records the result and puts the HUD in GameOver; each then adds its own sound, tint and
 * next-level button state. The button operations drop the event subscriptions before they load a
 * scene, and destruction drops them as well.
 */
#include "game/defence/hud/status/EndGameScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/GameManager.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/hud/control/GameUI.h"
#include "game/level/EndScreenParts.h"

namespace TowerDefense::UI {

using Profile = TowerDefense::Game::GameManager;

const engine::reflect::Register<EndGameScreen> EndGameScreen::s_registration =
    engine::reflect::Register<EndGameScreen>("TowerDefense::UI::EndGameScreen")
        .Field("victorySound", &EndGameScreen::victorySound)
        .Field("defeatSound", &EndGameScreen::defeatSound)
        .Field("audioSource", &EndGameScreen::audioSource)
        .Field("endGameCanvas", &EndGameScreen::endGameCanvas)
        .Field("endGameMessageText", &EndGameScreen::endGameMessageText)
        .Field("scorePanel", &EndGameScreen::scorePanel)
        .Field("menuSceneName", &EndGameScreen::menuSceneName)
        .Field("levelCompleteText", &EndGameScreen::levelCompleteText)
        .Field("levelFailedText", &EndGameScreen::levelFailedText)
        .Field("background", &EndGameScreen::background)
        .Field("winBackgroundColor", &EndGameScreen::winBackgroundColor)
        .Field("loseBackgroundColor", &EndGameScreen::loseBackgroundColor)
        .Field("nextLevelButton", &EndGameScreen::nextLevelButton)
        .Operation("GoToMainMenu", &EndGameScreen::GoToMainMenu)
        .Operation("RestartLevel", &EndGameScreen::RestartLevel)
        .Operation("GoToNextLevel", &EndGameScreen::GoToNextLevel);

// Works on the ratio of the two values: 60 of 100 gives 0.6 and 2 stars, 49 of 100 gives 1, 150 of
// 100 gives 0. With 0 of 0 the ratio is NaN, every comparison fails and the result is 0.
int EndGameScreen::ScoreOf(float remaining, float maximum) {
    const float ratio = remaining / maximum;
    // Full health is matched within a relative margin of about one millionth, so rounding in the
    // summed health does not cost the third star.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(ratio), 1.0f), 8 * std::numeric_limits<float>::denorm_min());
    if (std::fabs(1 - ratio) < tolerance) return 3;
    // Everything from half the health up to just short of all of it earns two stars: more health left never
    // scores fewer stars than less.
    if (ratio >= 0.5f && ratio < 1) return 2;
    if (ratio > 0 && ratio < 0.5f) return 1;
    return 0;
}

void EndGameScreen::LazyLoad() {
    // Looks the manager up only while the reference is empty, so callers can run this at any time.
    if (!m_LevelManager) m_LevelManager = Level::LevelManager::instance();
}

void EndGameScreen::FirstActivation() {
    engine::Component::FirstActivation();
    LazyLoad();
    // Only the canvas is switched off; this component has to stay subscribed to open it later.
    if (endGameCanvas) endGameCanvas->SetEnabled(false);
    EndScreenParts::ShowNextLevelButton(nextLevelButton.get(), false);
    if (Level::LevelManager* level = m_LevelManager.get()) {
        level->levelCompleted.Add(this, &EndGameScreen::Victory);
        level->levelFailed.Add(this, &EndGameScreen::Defeat);
    }
}

void EndGameScreen::DestructionStep() {
    engine::Component::DestructionStep();
    SafelyUnsubscribe();
    // Takes the HUD out of the GameOver state that OpenEndGameScreen set, in case the HUD is still
    // there when this screen goes.
    if (HUD::GameUI* hud = HUD::GameUI::instance()) hud->SetState(HUD::GameUI::State::Normal);
}

void EndGameScreen::SafelyUnsubscribe() {
    LazyLoad();
    if (Level::LevelManager* level = m_LevelManager.get()) {
        level->levelCompleted.Remove(this, &EndGameScreen::Victory);
        level->levelFailed.Remove(this, &EndGameScreen::Defeat);
    }
}

int EndGameScreen::CalculateFinalScore() const {
    const Level::LevelManager* level = m_LevelManager.get();
    // Takes the 0 of 0 path through ScoreOf, which yields no stars.
    if (!level || level->playerHomeBases().empty()) return ScoreOf(0, 0);
    float current = 0, maximum = 0;
    // Health is summed before dividing, so bases weigh in by their maximum: 100 of 100 and 20 of
    // 100 make 120 of 200, a ratio of 0.6 and 2 stars. Empty references add to neither sum.
    for (const auto& base : level->playerHomeBases()) {
        if (!base) continue;
        current += base->configuration.currentHealth;
        maximum += base->configuration.maxHealth;
    }
    return ScoreOf(current, maximum);
}

void EndGameScreen::OpenEndGameScreen(const std::string& endResultText) {
    // May be null for a scene without a level entry; the screen still opens with its message and
    // stars, but nothing is recorded.
    const Core::Game::LevelItem* level = EndScreenParts::CurrentLevel();
    if (endGameCanvas) endGameCanvas->SetEnabled(true);
    const int score = CalculateFinalScore();
    if (scorePanel) scorePanel->SetStars(score);
    if (endGameMessageText) endGameMessageText->text = EndScreenParts::ResultMessage(endResultText, level);
    // A loss is recorded too: it scores 0 and keeps whatever stars the level earned before.
    if (level) Profile::instance()->CompleteLevel(level->id, score);
    if (HUD::GameUI* hud = HUD::GameUI::instance()) {
        // The ghost is cancelled while the HUD is still in Building; after SetState this check
        // could no longer tell that a placement was under way.
        if (hud->state() == HUD::GameUI::State::Building) hud->CancelGhostPlacement();
        hud->SetState(HUD::GameUI::State::GameOver);
    }
}

void EndGameScreen::Victory() {
    OpenEndGameScreen(levelCompleteText);
    if (victorySound && audioSource) audioSource->PlayOneShot(victorySound.get());
    if (background) background->color = winBackgroundColor;
    // The button appears only if a level follows this one. Without a profile instance the lookup
    // is skipped and the button stays hidden, as FirstActivation left it.
    if (nextLevelButton && Profile::instanceExists())
        EndScreenParts::ShowNextLevelButton(nextLevelButton.get(), EndScreenParts::NextLevel() != nullptr);
}

void EndGameScreen::Defeat() {
    OpenEndGameScreen(levelFailedText);
    EndScreenParts::ShowNextLevelButton(nextLevelButton.get(), false);
    if (defeatSound && audioSource) audioSource->PlayOneShot(defeatSound.get());
    if (background) background->color = loseBackgroundColor;
}

void EndGameScreen::GoToMainMenu() {
    // Unsubscribing comes first, so a late win or loss event cannot reopen the screen while the
    // scene is changing.
    SafelyUnsubscribe();
    EndScreenParts::LoadScene(menuSceneName);
}

void EndGameScreen::RestartLevel() {
    SafelyUnsubscribe();
    EndScreenParts::ReloadActiveScene();
}

void EndGameScreen::GoToNextLevel() {
    SafelyUnsubscribe();
    // With no following level nothing is loaded and the current scene stays.
    if (const Core::Game::LevelItem* next = EndScreenParts::NextLevel())
        EndScreenParts::LoadScene(next->sceneName);
}

}  // namespace TowerDefense::UI
