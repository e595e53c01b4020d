#pragma once
// Asking the player something through the main menu's message window: the navigator opens the window, its
// labels are written, and one handler goes on each button. A handler clears the run-time handlers of its
// own button only and runs its action; the other button keeps the handler it was given.
#include <functional>
#include <string>

namespace Core::UI {
class ModelWindowScripts;
}
namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

namespace economy {

struct ModelWindowQuestion {
    std::string title;
    std::string body;
    std::string acceptCaption;
    std::string declineCaption;
};

// `asker` names the screen in the error logged when the menu or the window is missing.
// [opt] onAccept, onDecline: an empty one adds no handler to its button.
void AskInModelWindow(TowerDefense::UI::HUD::TowerDefenseMainMenu* menu, Core::UI::ModelWindowScripts* window,
                      const ModelWindowQuestion& question, std::function<void()> onAccept,
                      std::function<void()> onDecline, const std::string& asker);

}  // namespace economy
