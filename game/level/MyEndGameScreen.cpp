/*
 * Turns the level manager's completed and failed events into the end screen. FirstActivation
 * subscribes Victory and Defeat; both go through OpenEndGameScreen for the panel, stars and
 * message and, for a listed level that was won, the profile record, then add their own sound,
 * colour and next-level button. GiveReward depends on two flags: m_ShowsWin, set at each opening,
 * and m_RewardPaid, which stays set once a reward is paid. The buttons unsubscribe before they ask
 * for another scene.
 */
#include "game/level/MyEndGameScreen.h"

#include <algorithm>

#include "engine/base/EventJournal.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/loop/Engine.h"
#include "game/data/GameManager.h"
#include "game/level/EndScreenParts.h"
#include "game/level/LevelPayout.h"

namespace {
using Profile = TowerDefense::Game::GameManager;
}  // namespace

// Fills m_LevelManager once and keeps it. Both subscribing and unsubscribing go through here, so a
// level without a manager simply leaves the reference empty and the callers skip their work.
void MyEndGameScreen::LazyLoad() {
    if (!m_LevelManager && LevelManagerNew::instanceExists()) m_LevelManager = LevelManagerNew::instance();
}

void MyEndGameScreen::FirstActivation() {
    engine::Component::FirstActivation();
    LazyLoad();
    EndScreenParts::ShowNextLevelButton(nextLevelButton.get(), false);
    if (LevelManagerNew* level = m_LevelManager.get()) {
        level->levelCompleted.Add(this, &MyEndGameScreen::Victory);
        level->levelFailed.Add(this, &MyEndGameScreen::Defeat);
    }
}

void MyEndGameScreen::DestructionStep() {
    engine::Component::DestructionStep();
    SafelyUnsubscribe();
}

// Runs when a button leaves the level and again from DestructionStep, so Remove has to accept a
// handler that is already gone. Handler and owner must match the pairs added in FirstActivation.
void MyEndGameScreen::SafelyUnsubscribe() {
    LazyLoad();
    if (LevelManagerNew* level = m_LevelManager.get()) {
        level->levelCompleted.Remove(this, &MyEndGameScreen::Victory);
        level->levelFailed.Remove(this, &MyEndGameScreen::Defeat);
    }
}

// Without a StarSet nothing counts as left and the score is 3. With one star left it is 2; with
// five left, 3 - 5 = -2 is raised to 0.
int MyEndGameScreen::CalculateFinalScore() const {
    const int left = StarSet ? static_cast<int>(StarSet->Items.size()) : 0;
    return std::max(0, 3 - left);
}

void MyEndGameScreen::OpenEndGameScreen(const std::string& endResultText, bool isWin) {
    const Core::Game::LevelItem* level = EndScreenParts::CurrentLevel();
    m_ShowsWin = isWin;
    if (engine::SceneObject* panel = EndGameScreen.get()) panel->SetActive(true);
    engine::events::Note("OnEndGameScreenOpen");
    // Listeners run before the stars and the message are filled in, so they must not rely on
    // either; the panel is already active and m_ShowsWin already holds the new outcome.
    OnEndGameScreenOpen.Invoke();
    const int score = CalculateFinalScore();
    if (scorePanel) scorePanel->SetStars(score);
    if (endGameMessageText) endGameMessageText->text = EndScreenParts::ResultMessage(endResultText, level);
    // Only a win in a listed level is recorded. The key is the profile's current level id as text,
    // not a value read from `level`, so that id has to be right before the level is played.
    if (level && isWin) {
        Profile* profile = Profile::instance();
        profile->CompleteLevel(std::to_string(profile->GetLevelForCurrentId()), score);
    }
}

void MyEndGameScreen::Victory() {
    OpenEndGameScreen(levelCompleteText, true);
    if (victorySound && audioSource) audioSource->PlayOneShot(victorySound.get());
    if (background) background->color = winBackgroundColor;
    // The next level is offered only if there is one and the score is the full 3, meaning no star
    // was left behind.
    if (nextLevelButton && Profile::instanceExists())
        EndScreenParts::ShowNextLevelButton(
            nextLevelButton.get(), EndScreenParts::NextLevel() != nullptr && CalculateFinalScore() >= 3);
}

void MyEndGameScreen::Defeat() {
    OpenEndGameScreen(levelFailedText, false);
    // Hides the button again, since a victory shown earlier on the same screen may have revealed
    // it.
    EndScreenParts::ShowNextLevelButton(nextLevelButton.get(), false);
    if (defeatSound && audioSource) audioSource->PlayOneShot(defeatSound.get());
    if (background) background->color = loseBackgroundColor;
}

void MyEndGameScreen::GiveReward() {
    if (!m_ShowsWin) {
        engine::log::Info("[LEVEL] The level was lost: no reward to give");
        return;
    }
    // Checked after the outcome and before the level lookup. The flag is set only once a listed
    // level is found, so a request that fails that lookup can be repeated, while one that reached
    // payment cannot.
    if (m_RewardPaid) return;
    const Core::Game::LevelItem* level = ListedLevelForPayout("no reward to give");
    if (!level) return;
    m_RewardPaid = true;
    const int reward = engine::Random::Global().Range(level->MinReward, level->MaxReward);
    // The whole sum goes to the profile before the count-up starts, so leaving the scene in
    // mid-count cuts short only the display.
    AddCoinsToProfile(reward, "MyEndGameScreen");
    StartSequence(CountReward(reward));
}

// Display only: writes 1, 2, ... up to `reward`, with a short wait after each number. A reward of
// 0 or less leaves the text as it was.
engine::Sequence MyEndGameScreen::CountReward(int reward) {
    for (int i = 1; i <= reward; ++i) {
        if (RewardedCoins) RewardedCoins->text = std::to_string(i);
        co_await engine::WaitSeconds(0.0001);
    }
}

void MyEndGameScreen::GoToMainMenu() {
    SafelyUnsubscribe();
    EndScreenParts::LoadScene(menuSceneName);
}

void MyEndGameScreen::RestartLevel() {
    SafelyUnsubscribe();
    EndScreenParts::ReloadActiveScene();
}

void MyEndGameScreen::GoToNextLevel() {
    SafelyUnsubscribe();
    // The next level's win is recorded under its own id, as when it is started from level selection.
    const Core::Game::LevelItem* next = EndScreenParts::NextLevel();
    // The id is set before the load is requested, and a refusal by the profile stops the load, so
    // the next scene is not started under the old id.
    if (next && Profile::SetLevelForCurrentId(next->id)) EndScreenParts::LoadScene(next->sceneName);
}

// A static member rather than a file-local constant, because GiveReward is private and its address
// can be taken only with the class's own access.
const engine::reflect::Register<MyEndGameScreen> MyEndGameScreen::s_registration =
    engine::reflect::Register<MyEndGameScreen>("MyEndGameScreen")
        .Field("EndGameScreen", &MyEndGameScreen::EndGameScreen)
        .Field("StarSet", &MyEndGameScreen::StarSet)
        .Field("victorySound", &MyEndGameScreen::victorySound)
        .Field("defeatSound", &MyEndGameScreen::defeatSound)
        .Field("audioSource", &MyEndGameScreen::audioSource)
        .Field("endGameMessageText", &MyEndGameScreen::endGameMessageText)
        .Field("scorePanel", &MyEndGameScreen::scorePanel)
        .Field("menuSceneName", &MyEndGameScreen::menuSceneName)
        .Field("levelCompleteText", &MyEndGameScreen::levelCompleteText)
        .Field("levelFailedText", &MyEndGameScreen::levelFailedText)
        .Field("background", &MyEndGameScreen::background)
        .Field("winBackgroundColor", &MyEndGameScreen::winBackgroundColor)
        .Field("loseBackgroundColor", &MyEndGameScreen::loseBackgroundColor)
        .Field("nextLevelButton", &MyEndGameScreen::nextLevelButton)
        .Field("OnEndGameScreenOpen", &MyEndGameScreen::OnEndGameScreenOpen)
        .Field("RewardedCoins", &MyEndGameScreen::RewardedCoins)
        .Operation("GoToMainMenu", &MyEndGameScreen::GoToMainMenu)
        .Operation("RestartLevel", &MyEndGameScreen::RestartLevel)
        .Operation("GoToNextLevel", &MyEndGameScreen::GoToNextLevel)
        .Operation("GiveReward", &MyEndGameScreen::GiveReward);
