#pragma once
// Widgets that ask the platform for something: a quit button that is never shown while the game runs, and
// an opener of web addresses.
#include <string>

#include "engine/ui/Button.h"

namespace TowerDefense::UI {

class ExitButton : public engine::Button {
public:
    void OnPointerClick(const engine::PointerEvent&) override;

protected:
    // The game is always running when scenes are created, so the button hides itself at once.
    void CreationStep() override;
};

class UrlOpen : public engine::Component {
public:
    void OpenUrl(const std::string& url);
};

}  // namespace TowerDefense::UI
