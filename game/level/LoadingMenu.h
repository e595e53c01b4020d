#pragma once
// The loading page of the main menu: loads a scene in the background and, when it has a slider, shows how
// far the load has come on it and on its label, every 0.1 s of game time (so the display rests while the
// game is paused, though the load goes on).
#include <memory>
#include <string>

#include "engine/loop/Sequence.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/SimpleMainMenuPage.h"

namespace TowerDefense::UI {

class LoadingMenu : public Core::UI::SimpleMainMenuPage {
public:
    // Optional: without it the scene loads with no progress shown.
    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::Text> loadingProgress;

    // Shows the page and starts loading `levelName`, which replaces the current scene when done.
    void Load(const std::string& levelName);

    // "Loading... 50%" for a load half done.
    static std::string ProgressText(float progress);

private:
    engine::Sequence ShowProgress(std::shared_ptr<const engine::SceneLoad> load);

    std::shared_ptr<const engine::SceneLoad> progress;
};

}  // namespace TowerDefense::UI
