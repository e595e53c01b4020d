/*
 * Helpers without state of their own: each looks up the profile manager or the active scene when
 * it is called, so the answers follow a scene change.
 */
#include "game/level/EndScreenParts.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/UpperCase.h"
#include "game/data/GameManager.h"

namespace EndScreenParts {

const Core::Game::LevelItem* CurrentLevel() {
    const auto* profile = TowerDefense::Game::GameManager::instance();
    return profile ? profile->GetLevelForCurrentScene() : nullptr;
}

const Core::Game::LevelItem* NextLevel() {
    const auto* profile = TowerDefense::Game::GameManager::instance();
    if (!profile) return nullptr;
    const Core::Game::LevelItem* current = profile->GetLevelForCurrentScene();
    // The next entry of whichever list the level belongs to: the story list or the defence list.
    for (const Core::Game::LevelList* list : {profile->levelList.get(), profile->defenceLevelList.get()}) {
        const int index = list ? list->IndexOf(current) : -1;
        if (index < 0) continue;
        // At the last entry the search ends instead of going on to the other list: in a list of 5,
        // index 4 gives 4 + 1 >= 5 and no next level.
        if (static_cast<std::size_t>(index) + 1 >= list->Count()) return nullptr;
        return &(*list)[static_cast<std::size_t>(index) + 1];
    }
    return nullptr;
}

std::string ResultMessage(const std::string& format, const Core::Game::LevelItem* level) {
    // Only the inserted name is put in upper case; the rest of the format keeps its own.
    const std::string name =
        Core::Utilities::UpperCase(level ? level->name : engine::Engine::Current().scenes().activeName());
    // The format is only known at run time, so a mistake in it shows as an exception here and not
    // when compiling. "{0} COMPLETE!" with a level named "Cave" gives "CAVE COMPLETE!".
    try {
        return fmt::format(fmt::runtime(format), name);
    } catch (const fmt::format_error& error) {
        engine::log::Error("[UI] End screen message \"{}\" is not a valid format: {}", format, error.what());
        return format;
    }
}

void ShowNextLevelButton(engine::Canvas* button, bool show) {
    if (!button) return;
    button->SetEnabled(show);
    button->sceneObject().SetActive(show);
}

void LoadScene(const std::string& sceneName) {
    engine::Engine::Current().scenes().Load(sceneName);
}

void ReloadActiveScene() {
    LoadScene(engine::Engine::Current().scenes().activeName());
}

}  // namespace EndScreenParts
