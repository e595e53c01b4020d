#include "game/level/LoadingMenu.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::UI {

std::string LoadingMenu::ProgressText(float progress) {
    // The loader counts in fractions of its work; players read whole percentages.
    return fmt::format("Loading... {}%", std::lround(progress * 100.0f));
}

void LoadingMenu::Load(const std::string& levelName) {
    Show();
    progress = engine::Engine::Current().scenes().LoadInBackground(levelName);
    if (!loadingSlider) return;
    StartSequence(ShowProgress(progress));
}

engine::Sequence LoadingMenu::ShowProgress(std::shared_ptr<const engine::SceneLoad> load) {
    while (!load->isDone()) {
        engine::log::Info("{}", load->progress());
        if (engine::Slider* slider = loadingSlider.get()) slider->SetValue(load->progress());
        if (engine::Text* label = loadingProgress.get()) label->text = ProgressText(load->progress());
        co_await engine::WaitSeconds(0.1);
    }
}

namespace {
const auto registration = engine::reflect::Register<LoadingMenu>("TowerDefense::UI::LoadingMenu")
                              .Base<Core::UI::SimpleMainMenuPage>()
                              .Field("loadingSlider", &LoadingMenu::loadingSlider)
                              .Field("loadingProgress", &LoadingMenu::loadingProgress)
                              .Operation("Load", &LoadingMenu::Load);
}  // namespace

}  // namespace TowerDefense::UI
