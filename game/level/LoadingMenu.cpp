/*
 * Starts a background scene load and follows it with a sequence that polls the shared SceneLoad
 * until it is done, feeding the slider and label on the way. Load shows the page, keeps the handle
 * and hands it to ShowProgress. Only after the polling ends is failure looked at; ReportFailedLoad
 * then hides the page and offers the way back to the main menu.
 */
#include "game/level/LoadingMenu.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/economy/ModelWindowQuestion.h"
#include "game/menu/ModelWindowScripts.h"
#include "game/menu/TowerDefenseMainMenu.h"

namespace TowerDefense::UI {

// Rounds to the nearest whole percentage: 0.5 gives 50%, and 0.996 gives 100%, so the text can
// read 100% shortly before the load is done.
std::string LoadingMenu::ProgressText(float progress) {
    // The loader counts in fractions of its work; players read whole percentages.
    return fmt::format("Loading... {}%", std::lround(progress * 100.0f));
}

void LoadingMenu::Load(const std::string& levelName) {
    Show();
    progress = engine::Engine::Current().scenes().LoadInBackground(levelName);
    StartSequence(ShowProgress(progress));
}

// Takes the shared pointer by value: the sequence outlives the call that started it, and its own
// copy keeps this load alive even if another Load replaces `progress`.
engine::Sequence LoadingMenu::ShowProgress(std::shared_ptr<const engine::SceneLoad> load) {
    while (!load->isDone()) {
        if (loadingSlider) {
            engine::log::Info("{}", load->progress());
            loadingSlider->SetValue(load->progress());
            if (engine::Text* label = loadingProgress.get()) label->text = ProgressText(load->progress());
        }
        co_await engine::WaitSeconds(0.1);
    }
    if (load->failed()) ReportFailedLoad(load->sceneName());
}

void LoadingMenu::ReportFailedLoad(const std::string& sceneName) {
    engine::log::Error("[UI] The level {} could not be loaded: back to the main menu", sceneName);
    // The page was shown over the menu's pages rather than through the navigator: it goes by itself.
    Hide();
    HUD::TowerDefenseMainMenu* menu = HUD::TowerDefenseMainMenu::Of(sceneObject());
    // Starts as the unformatted text, so a `loadFailedBody` with a broken placeholder still gives
    // the player a message. The text is a field that can change at run time, hence fmt::runtime
    // and the catch in place of a compile-time check.
    std::string body = loadFailedBody;
    try {
        body = fmt::format(fmt::runtime(loadFailedBody), sceneName);
    } catch (const fmt::format_error& error) {
        engine::log::Error("[UI] Load failure text \"{}\" is not a valid format: {}", loadFailedBody,
                           error.what());
    }
    // Holds a Ref rather than the raw pointer, because the answer comes later and the menu is
    // looked up again at that moment. Accept and decline both use it, so either answer leads to
    // the main page.
    const auto backToMenu = [menu = engine::Ref<HUD::TowerDefenseMainMenu>(menu)] {
        if (HUD::TowerDefenseMainMenu* navigator = menu.get()) navigator->ShowMainMenuScreen();
    };
    economy::AskInModelWindow(menu, menu ? menu->modelWindow.get() : nullptr,
                              {loadFailedTitle, body, loadFailedAccept, loadFailedDecline}, backToMenu,
                              backToMenu, "Loading page");
}

namespace {
const auto registration = engine::reflect::Register<LoadingMenu>("TowerDefense::UI::LoadingMenu")
                              .Base<Core::UI::SimpleMainMenuPage>()
                              .Field("loadingSlider", &LoadingMenu::loadingSlider)
                              .Field("loadingProgress", &LoadingMenu::loadingProgress)
                              .Field("loadFailedTitle", &LoadingMenu::loadFailedTitle)
                              .Field("loadFailedBody", &LoadingMenu::loadFailedBody)
                              .Field("loadFailedAccept", &LoadingMenu::loadFailedAccept)
                              .Field("loadFailedDecline", &LoadingMenu::loadFailedDecline)
                              .Operation("Load", &LoadingMenu::Load);
}  // namespace

}  // namespace TowerDefense::UI
