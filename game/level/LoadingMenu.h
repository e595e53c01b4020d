#pragma once
// The loading page of the main menu: loads a scene in the background and, when it has a slider, shows how
// far the load has come on it and on its label, every 0.1 s of game time (so the display rests while the
// game is paused, though the load goes on). A scene that cannot be loaded is told in the menu's message
// window, whose buttons return to the main page; the log keeps the loader's own error.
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
    // The message window's texts when a load fails; {0} in the body is the scene's name.
    std::string loadFailedTitle = "LOADING FAILED";
    std::string loadFailedBody = "The level {0} could not be loaded.";
    std::string loadFailedAccept = "MAIN MENU";
    std::string loadFailedDecline = "OK";

    // Shows the page and starts loading `levelName`, which replaces the current scene when done.
    void Load(const std::string& levelName);

    // "Loading... 50%" for a load half done.
    static std::string ProgressText(float progress);

private:
    engine::Sequence ShowProgress(std::shared_ptr<const engine::SceneLoad> load);
    void ReportFailedLoad(const std::string& sceneName);

    std::shared_ptr<const engine::SceneLoad> progress;
};

}  // namespace TowerDefense::UI
