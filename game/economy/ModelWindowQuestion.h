#pragma once
// Asking the player something through the main menu's message window: the navigator opens the window, its
// labels are written, and one handler goes on each button.
//
// A question ends when either button answers it or a new question replaces it; then the run-time handlers
// of both buttons are cleared, so a handler left on the other button can never answer a later question.
// An answer first closes the window and takes it out of the page history (the page the question was
// asked from is shown again), then runs the button's action: a page that the action opens therefore goes
// back to the page before the question, never to a window whose buttons do nothing.
#include <functional>
#include <string>

namespace Core::UI {
class IMainMenuPage;
class ModelWindowScripts;
}  // namespace Core::UI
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

// Passed as an action, the answer only closes the question.
inline void JustClose() {}

// `asker` names the screen in the error logged when the menu or the window is missing.
// [opt] onAccept, onDecline: an empty one leaves its button without a handler (the button does nothing).
void AskInModelWindow(TowerDefense::UI::HUD::TowerDefenseMainMenu* menu, Core::UI::ModelWindowScripts* window,
                      const ModelWindowQuestion& question, std::function<void()> onAccept,
                      std::function<void()> onDecline, const std::string& asker);

// Whether `page` is the menu's page on screen (the top of its history).
bool IsOnScreen(const TowerDefense::UI::HUD::TowerDefenseMainMenu& menu, const Core::UI::IMainMenuPage* page);

// Shows the shop unless it is the page on screen already (a question asked from the shop returns there).
void ShowShop(TowerDefense::UI::HUD::TowerDefenseMainMenu* menu);

}  // namespace economy
