#pragma once
// The end screen of a defence level. When the level is won or lost it opens with the result message, a
// sound, a background tint and 0 to 3 stars scored from the health left in the home bases, records the
// result in the player's level progress, holds the HUD in its game-over state (game time stands) and offers
// main menu, restart and (after a win) the next level.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/base/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/ScorePanel.h"

namespace TowerDefense::Level {
class LevelManager;
}

namespace TowerDefense::UI {

class EndGameScreen : public engine::Component {
public:
    // Optional: without a clip or a source no sound plays.
    engine::Ref<engine::AudioClip> victorySound;
    engine::Ref<engine::AudioClip> defeatSound;
    engine::Ref<engine::SoundPlayer> audioSource;
    engine::Ref<engine::Canvas> endGameCanvas;
    engine::Ref<engine::Text> endGameMessageText;
    engine::Ref<ScorePanel> scorePanel;
    std::string menuSceneName = "MainMenu";
    // Formats with one argument, {0}: the level's name in upper case.
    std::string levelCompleteText = "{0} COMPLETE!";
    std::string levelFailedText = "{0} FAILED!";
    engine::Ref<engine::Image> background;
    engine::Color winBackgroundColor = engine::Color::White();
    engine::Color loseBackgroundColor = engine::Color::White();
    // Optional: the next-level button's canvas.
    engine::Ref<engine::Canvas> nextLevelButton;

    void GoToMainMenu();
    void RestartLevel();
    void GoToNextLevel();

    // Stars for `remaining` of `maximum` health: 3 when all is left, 2 from half up to just short of all, 1
    // below half, and 0 for nothing left, for more than the maximum and for a maximum of 0.
    static int ScoreOf(float remaining, float maximum);

protected:
    void FirstActivation() override;
    void DestructionStep() override;

    void Victory();
    void Defeat();
    void OpenEndGameScreen(const std::string& endResultText);
    // The score of the home bases' health together; 0 for a level without a base.
    int CalculateFinalScore() const;
    void SafelyUnsubscribe();
    void LazyLoad();

    engine::Ref<Level::LevelManager> m_LevelManager;

private:
    static const engine::reflect::Register<EndGameScreen> s_registration;
};

}  // namespace TowerDefense::UI
