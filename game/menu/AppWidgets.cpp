/*
 * Both widgets hand their request to the engine's application object; the quit button also
 * consults the game state once, when it is created.
 */
#include "game/menu/AppWidgets.h"

#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/GameManager.h"

namespace TowerDefense::UI {

void ExitButton::CreationStep() {
    engine::Button::CreationStep();
    const _Vantor::GameManager* game = _Vantor::GameManager::Instance();
    // Not checked again later: a level that starts playing afterwards does not hide a button that
    // already exists.
    if (game && game->gameState() == _Vantor::GameState::Playing) sceneObject().SetActive(false);
}

void ExitButton::OnPointerClick(const engine::PointerEvent&) {
    // The override does its own interactable check, since it does not call the base click handler.
    if (IsInteractable()) engine::Engine::Current().app().Quit();
}

void UrlOpen::OpenUrl(const std::string& url) {
    engine::Engine::Current().app().OpenAddress(url);
}

namespace {
const auto exitButton =
    engine::reflect::Register<ExitButton>("TowerDefense::UI::ExitButton").Base<engine::Button>();
const auto urlOpen =
    engine::reflect::Register<UrlOpen>("TowerDefense::UI::UrlOpen").Operation("OpenUrl", &UrlOpen::OpenUrl);
}  // namespace

}  // namespace TowerDefense::UI
