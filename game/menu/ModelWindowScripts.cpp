/*
 * Fills the four labels of the message window, each through a helper that passes over a label that
 * isn't set.
 */
#include "game/menu/ModelWindowScripts.h"

#include "engine/reflect/TypeRegistry.h"

namespace Core::UI {

namespace {
// An empty string is written like any other text, so it clears what the previous question left in
// the label.
void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}
}  // namespace

// Changes the texts only: it neither shows the page nor touches the two buttons, so the caller has
// to open the window and attach its handlers itself. All four labels are rewritten on each call,
// which keeps captions of an earlier question from staying behind.
void ModelWindowScripts::OpenModelWIndowWithInstrustion(const std::string& title, const std::string& body,
                                                        const std::string& acceptText,
                                                        const std::string& declineText) {
    Write(TitleText, title);
    Write(BodyText, body);
    Write(AcceptButtonText, acceptText);
    Write(DeclineButtonText, declineText);
}

namespace {
const auto registration = engine::reflect::Register<ModelWindowScripts>("Core::UI::ModelWindowScripts")
                              .Base<SimpleMainMenuPage>()
                              .Field("TitleText", &ModelWindowScripts::TitleText)
                              .Field("BodyText", &ModelWindowScripts::BodyText)
                              .Field("AcceptButtonText", &ModelWindowScripts::AcceptButtonText)
                              .Field("DeclineButtonText", &ModelWindowScripts::DeclineButtonText)
                              .Field("AcceptButton", &ModelWindowScripts::AcceptButton)
                              .Field("DeclineButton", &ModelWindowScripts::DeclineButton);
}  // namespace

}  // namespace Core::UI
