#pragma once
// The runner's view of the game services' own screens: while the player has the leaderboards or the
// achievements open, the panel shows them; closing it closes the services' screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "platform/games/GameServices.h"

namespace _Vantor {

class GameServicesPanel : public engine::Component {
public:
    // Shown while a screen is open.
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Text> heading;
    // One line per leaderboard or achievement.
    engine::Ref<engine::Text> lines;

    void Close();

protected:
    void FrameStep() override;

private:
    void Fill(platform::GameServices::Screen screen, const platform::GameServices& services);

    platform::GameServices::Screen m_shown = platform::GameServices::Screen::None;
    // False until the first frame has set the panel.
    bool m_filled = false;
};

// Reports each finished run's score to the game services' leaderboard and unlocks the achievements whose
// score the run reached.
class RunnerAchievements : public engine::Component {
public:
    struct Achievement {
        std::string id;
        std::int32_t score = 0;
    };

    std::string leaderboard = "RUNNER_BEST";
    std::vector<Achievement> achievements;

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    void OnGameStateChanged(GameState current, GameState previous);
};

}  // namespace _Vantor
