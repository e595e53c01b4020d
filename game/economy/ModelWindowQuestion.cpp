/*
 * Puts one question at a time into the menu's message window and ties each button to an action.
 * The handlers on the two buttons and the menu's page history are the shared state: a question
 * clears the buttons, opens or reuses the window, writes its labels and attaches the new handlers,
 * in that order.
 */
#include "game/economy/ModelWindowQuestion.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "game/menu/ModelWindowScripts.h"
#include "game/menu/TowerDefenseMainMenu.h"

namespace economy {

namespace {

using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;

void ClearHandlers(const engine::Ref<engine::Button>& button) {
    if (engine::Button* b = button.get()) b->onClick.RemoveAllHandlers();
}

// Ends the question of `window`: both buttons lose their handlers, and the window leaves the screen and
// the history when it is the page on screen.
void EndQuestion(const engine::Ref<Menu>& menu, const engine::Ref<Core::UI::ModelWindowScripts>& window) {
    Core::UI::ModelWindowScripts* shown = window.get();
    if (!shown) return;
    ClearHandlers(shown->AcceptButton);
    ClearHandlers(shown->DeclineButton);
    // Back applies to the page on top, so it is skipped when some other page is there.
    if (Menu* m = menu.get(); m && IsOnScreen(*m, shown)) m->Back();
}

// The handler stays on the button until an answer, so it keeps Refs, which are tested again when
// it runs.
void Attach(const engine::Ref<engine::Button>& button, const engine::Ref<Menu>& menu,
            const engine::Ref<Core::UI::ModelWindowScripts>& window, std::function<void()> action) {
    engine::Button* target = button.get();
    if (!target || !action) return;
    target->onClick.AddHandler(target, [menu, window, action = std::move(action)]() {
        // With the history at menu, shop, window, closing first leaves the shop on top, and
        // ShowShop then finds it there and opens nothing.
        EndQuestion(menu, window);
        action();
    });
}

}  // namespace

void AskInModelWindow(Menu* menu, Core::UI::ModelWindowScripts* window, const ModelWindowQuestion& question,
                      std::function<void()> onAccept, std::function<void()> onDecline,
                      const std::string& asker) {
    if (!menu || !window) {
        engine::log::Error("[UI] {}: no {} to show \"{}\"", asker, menu ? "message window" : "main menu",
                           question.body);
        return;
    }
    // A new question replaces whatever the window was asking, in its place in the history.
    ClearHandlers(window->AcceptButton);
    ClearHandlers(window->DeclineButton);
    // A window already on top is not opened again, so one Back is enough to leave it.
    if (!IsOnScreen(*menu, window)) menu->OpenModelWindow();
    window->OpenModelWIndowWithInstrustion(question.title, question.body, question.acceptCaption,
                                           question.declineCaption);
    const engine::Ref<Menu> menuRef(menu);
    const engine::Ref<Core::UI::ModelWindowScripts> windowRef(window);
    Attach(window->AcceptButton, menuRef, windowRef, std::move(onAccept));
    Attach(window->DeclineButton, menuRef, windowRef, std::move(onDecline));
}

bool IsOnScreen(const Menu& menu, const Core::UI::IMainMenuPage* page) {
    // The empty test must come before back(), which has no valid result on an empty list.
    return page && !menu.history().empty() && menu.history().back().get() == page;
}

void ShowShop(Menu* menu) {
    if (menu && !IsOnScreen(*menu, menu->ShopSelectMenu.get())) menu->ShowShopMenu();
}

}  // namespace economy
