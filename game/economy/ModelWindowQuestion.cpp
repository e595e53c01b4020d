#include "game/economy/ModelWindowQuestion.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "game/menu/ModelWindowScripts.h"
#include "game/menu/TowerDefenseMainMenu.h"

namespace economy {

namespace {
// The button's handlers are cleared before the action runs, so an action that asks a further question
// keeps the handlers it attaches.
void AttachOnce(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    engine::Button* target = button.get();
    if (!target || !action) return;
    target->onClick.AddHandler(target, [button, action = std::move(action)]() {
        if (engine::Button* b = button.get()) b->onClick.RemoveAllHandlers();
        action();
    });
}
}  // namespace

void AskInModelWindow(TowerDefense::UI::HUD::TowerDefenseMainMenu* menu, Core::UI::ModelWindowScripts* window,
                      const ModelWindowQuestion& question, std::function<void()> onAccept,
                      std::function<void()> onDecline, const std::string& asker) {
    if (!menu || !window) {
        engine::log::Error("[UI] {}: no {} to show \"{}\"", asker, menu ? "message window" : "main menu",
                           question.body);
        return;
    }
    menu->OpenModelWindow();
    window->OpenModelWIndowWithInstrustion(question.title, question.body, question.acceptCaption,
                                           question.declineCaption);
    AttachOnce(window->AcceptButton, std::move(onAccept));
    AttachOnce(window->DeclineButton, std::move(onDecline));
}

}  // namespace economy
