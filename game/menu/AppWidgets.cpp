#include "game/menu/AppWidgets.h"

#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::UI {

void ExitButton::CreationStep() {
    engine::Button::CreationStep();
    sceneObject().SetActive(false);
}

void ExitButton::OnPointerClick(const engine::PointerEvent&) {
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
