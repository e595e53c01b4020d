/*
 * Guards the completed-level record with the level lists and remembers which level is being
 * started. A completion passes the list check, updates the record in memory and then saves it. The
 * started level takes another path: its number goes into the application settings, not the save
 * file, stored one lower by SetLevelForCurrentId and raised again by GetLevelForCurrentId.
 */
#include "game/data/GameManager.h"

#include <charconv>
#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::Game {
namespace {
// Initialising this constant does the registration; nothing else here refers to it. The strings
// are independent of the C++ names, so renaming a member leaves its registered name as it was.
const auto registration = engine::reflect::Register<GameManager>("TowerDefense::Game::GameManager")
                              .Field("gameMixer", &GameManager::gameMixer)
                              .Field("masterVolumeParameter", &GameManager::masterVolumeParameter)
                              .Field("sfxVolumeParameter", &GameManager::sfxVolumeParameter)
                              .Field("musicVolumeParameter", &GameManager::musicVolumeParameter)
                              .Field("levelList", &GameManager::levelList)
                              .Field("levelList1", &GameManager::levelList1)
                              .Field("defenceLevelList", &GameManager::defenceLevelList)
                              .Operation("SetCoinsCurrency", &GameManager::SetCoinsCurrency)
                              .Operation("SetGemsCurrency", &GameManager::SetGemsCurrency)
                              .Operation("SetSpinCurrency", &GameManager::SetSpinCurrency);

std::optional<int> ParseLevelNumber(const std::string& id) {
    int number = 0;
    const char* end = id.data() + id.size();
    const auto [stop, error] = std::from_chars(id.data(), end, number);
    // The number must fill the whole id: "12" and "012" give 12, while "12a", " 12", "+12" and
    // values too large for int give nothing. A leading minus sign is accepted.
    if (id.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return number;
}
}  // namespace

void GameManager::CreationStep() {
    engine::Engine::Current().app().SetScreenSleepTimeout(engine::AppServices::kNeverSleep);
    // The base step loads the profile, and without it there is no saver to write with. It can
    // throw when a fresh profile cannot be saved, by which time the screen setting is already
    // made.
    GameManagerBase::CreationStep();
}

bool GameManager::InRecordedList(const std::string& levelId) const {
    const auto listed = [&levelId](const Core::Game::LevelList* list) {
        return list && list->ContainsKey(levelId);
    };
    // A list that is not set counts as empty. levelList1 is not consulted, so an id found only
    // there is refused by the callers.
    return listed(levelList.get()) || listed(defenceLevelList.get());
}

void GameManager::CompleteLevel(const std::string& levelId, std::int32_t starsEarned) {
    if (!InRecordedList(levelId)) {
        engine::log::Warning("[GAME] Cannot complete level with id = {0}. Not in level list", levelId);
        return;
    }
    // The record changes before the save, so if SaveData throws, the new stars are still held in
    // memory.
    m_DataStore.CompleteLevel(levelId, starsEarned);
    SaveData();
}

bool GameManager::IsLevelCompleted(const std::string& levelId) const {
    // The list decides before the record does: an id dropped from both lists reads as not
    // completed even if the save file still holds it.
    if (!InRecordedList(levelId)) {
        engine::log::Warning("[GAME] Cannot check if level with id = {0} is completed. Not in level list",
                             levelId);
        return false;
    }
    return m_DataStore.IsLevelCompleted(levelId);
}

std::int32_t GameManager::GetStarsForLevel(const std::string& levelId) const {
    if (!InRecordedList(levelId)) {
        engine::log::Warning("[GAME] Cannot check if level with id = {0} is completed. Not in level list",
                             levelId);
        return 0;
    }
    return m_DataStore.GetNumberOfStarForLevel(levelId);
}

const Core::Game::LevelItem* GameManager::GetLevelForCurrentScene() const {
    const std::string& scene = engine::Engine::Current().scenes().activeName();
    // An unset list gives nullptr and the search moves on to the next one.
    for (const Core::Game::LevelList* list : {levelList.get(), defenceLevelList.get()})
        if (const Core::Game::LevelItem* level = list ? list->GetLevelByScene(scene) : nullptr) return level;
    return nullptr;
}

int GameManager::GetLevelForCurrentId() const {
    // A stored number at the top of the range stays there rather than wrapping round to a negative id.
    const int stored = engine::Engine::Current().settings().GetInt("LevelNumber", 0);
    return stored == std::numeric_limits<int>::max() ? stored : stored + 1;
}

bool GameManager::SetLevelForCurrentId(const std::string& levelId) {
    const std::optional<int> number = ParseLevelNumber(levelId);
    // Refused before the settings are touched, so the previously remembered level stays in place.
    if (!number) {
        engine::log::Error("[UI] Level id \"{}\" is not a decimal number: the level cannot be started",
                           levelId);
        return false;
    }
    auto& settings = engine::Engine::Current().settings();
    // Id "7" is stored as 6, and GetLevelForCurrentId turns it back into 7. Change both together.
    settings.SetInt("LevelNumber", *number - 1);
    engine::log::Info("{}", settings.GetInt("LevelNumber"));
    return true;
}

}  // namespace TowerDefense::Game
