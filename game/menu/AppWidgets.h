#pragma once
// Widgets that ask the platform for something: a quit button that is never shown while a level is played,
// and an opener of web addresses.
#include <string>

#include "engine/ui/Button.h"

namespace TowerDefense::UI {

class ExitButton : public engine::Button {
public:
    void OnPointerClick(const engine::PointerEvent&) override;

protected:
    // Hides the button when its scene is created while the game-state manager has a level in play: quitting
    // belongs to the menus, not to a running level.
    void CreationStep() override;
};

class UrlOpen : public engine::Component {
public:
    void OpenUrl(const std::string& url);
};

}  // namespace TowerDefense::UI
