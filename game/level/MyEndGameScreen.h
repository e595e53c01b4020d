#pragma once
// The result panel of a dragon level. On the level's outcome it opens the panel, names the level in the
// victory or defeat message, shows the stars earned, plays a sound, tints the background and records a
// won level in the profile; its buttons go to the main menu, restart the level or go on to the next one.
// The scene asks for the coin reward (GiveReward), which is paid at once and counted up on the panel.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/base/Color.h"
#include "engine/loop/Sequence.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManagerNew.h"
#include "game/level/ScorePanel.h"
#include "game/level/Star.h"

namespace Core::Game {
struct LevelItem;
}

class MyEndGameScreen : public engine::Component {
public:
    // Made active when the screen opens.
    engine::Ref<engine::SceneObject> EndGameScreen;
    // The level's stars not yet taken.
    engine::Ref<StarsRuntimeSet> StarSet;
    engine::Ref<engine::AudioClip> victorySound;
    engine::Ref<engine::AudioClip> defeatSound;
    engine::Ref<engine::SoundPlayer> audioSource;
    engine::Ref<engine::Text> endGameMessageText;
    engine::Ref<TowerDefense::UI::ScorePanel> scorePanel;
    std::string menuSceneName = "MainMenu";
    // Formats with one argument, {0}: the level's name in upper case.
    std::string levelCompleteText = "{0} COMPLETE!";
    std::string levelFailedText = "{0} FAILED!";
    engine::Ref<engine::Image> background;
    engine::Color winBackgroundColor = engine::Color::White();
    engine::Color loseBackgroundColor = engine::Color::White();
    // Shown only when the next level may be played at once.
    engine::Ref<engine::Canvas> nextLevelButton;
    // Invoked each time the screen opens.
    engine::EventList<> OnEndGameScreenOpen;
    // Counts the coin reward up.
    engine::Ref<engine::Text> RewardedCoins;

    void GoToMainMenu();
    void RestartLevel();
    void GoToNextLevel();

protected:
    void FirstActivation() override;
    void DestructionStep() override;

    void OpenEndGameScreen(const std::string& endResultText, bool isWin);
    void Victory();
    void Defeat();
    void SafelyUnsubscribe();
    void LazyLoad();
    // Stars earned: 3 minus the stars left, never below 0 (a level with more than three stars could
    // otherwise record a negative score).
    int CalculateFinalScore() const;

    engine::Ref<LevelManagerNew> m_LevelManager;

private:
    // Pays the level's coin reward (drawn from its range) and counts it up on RewardedCoins: for a win, once.
    // A loss pays nothing, a loss after the win included.
    void GiveReward();
    engine::Sequence CountReward(int reward);

    // The outcome the screen shows now, and whether its reward has been paid.
    bool m_ShowsWin = false;
    bool m_RewardPaid = false;

    static const engine::reflect::Register<MyEndGameScreen> s_registration;
};
