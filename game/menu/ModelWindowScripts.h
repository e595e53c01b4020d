#pragma once
// The menu's message window: a title, a body and two buttons with their captions. Screens that ask the
// player something open it through the navigator, write its labels and attach their own click handlers to
// the two buttons; each handler clears its own button's run-time handlers when it has run.
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/SimpleMainMenuPage.h"

namespace Core::UI {

class ModelWindowScripts : public SimpleMainMenuPage {
public:
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> BodyText;
    engine::Ref<engine::Text> AcceptButtonText;
    engine::Ref<engine::Text> DeclineButtonText;
    engine::Ref<engine::Button> AcceptButton;
    engine::Ref<engine::Button> DeclineButton;

    // Writes the labels that are set.
    void OpenModelWIndowWithInstrustion(const std::string& title, const std::string& body,
                                        const std::string& acceptText, const std::string& declineText);
};

}  // namespace Core::UI
