/*
 * Keeps the best stars of each level in a list searched from the front, and turns the whole record
 * into JSON text and back. Lookup and update share one search. In both directions the base class
 * handles the profile members and this class the level list, so a new member has to be added to
 * the writing and the reading side alike.
 */
#include "game/data/GameDataStore.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "game/data/SaveDataError.h"

namespace TowerDefense::Game {

using Core::Data::RecordJson;

namespace {
// A template so that const and non-const callers share it: the iterator returned allows changes
// only when the list does. It equals end() when no level has the id.
template <typename Levels>
auto FindLevel(Levels& levels, std::string_view levelId) {
    return std::find_if(levels.begin(), levels.end(),
                        [&](const LevelSaveData& level) { return level.id == levelId; });
}
}  // namespace

// The pointer aims into the vector, so adding a level may invalidate it; use it at once and do not
// keep it.
const LevelSaveData* GameDataStore::Find(std::string_view levelId) const {
    const auto it = FindLevel(completedLevels, levelId);
    return it == completedLevels.end() ? nullptr : &*it;
}

// A level held with 2 stars stays at 2 after a replay for 1 and rises to 3 after a replay for 3.
void GameDataStore::CompleteLevel(const std::string& levelId, std::int32_t starsEarned) {
    if (const auto it = FindLevel(completedLevels, levelId); it != completedLevels.end())
        it->numberOfStars = std::max(it->numberOfStars, starsEarned);
    else
        completedLevels.emplace_back(levelId, starsEarned);
}

bool GameDataStore::IsLevelCompleted(std::string_view levelId) const {
    return Find(levelId) != nullptr;
}

std::int32_t GameDataStore::GetNumberOfStarForLevel(std::string_view levelId) const {
    const LevelSaveData* level = Find(levelId);
    // A level completed with 0 stars gives the same answer as one never completed;
    // IsLevelCompleted tells them apart.
    return level ? level->numberOfStars : 0;
}

void GameDataStore::PreSave() {
    engine::log::Info("[GAME] Saving Game");
}

void GameDataStore::PostLoad() {
    engine::log::Info("[GAME] Loaded Game");
}

std::string GameDataStore::ToJson() const {
    RecordJson json = RecordJson::object();
    WriteBaseMembers(json);
    RecordJson levels = RecordJson::array();
    for (const LevelSaveData& level : completedLevels)
        levels.push_back({{"id", level.id}, {"numberOfStars", level.numberOfStars}});
    json["completedLevels"] = std::move(levels);
    return json.dump();
}

GameDataStore GameDataStore::FromJson(std::string_view text) {
    const RecordJson json = Core::Data::ParseRecordObject(text);
    GameDataStore record;
    record.ReadBaseMembers(json);
    if (const RecordJson* levels = Core::Data::ArrayMember(json, "completedLevels")) {
        for (const RecordJson& element : *levels) {
            if (!element.is_object())
                throw Core::Data::SaveDataError(
                    "an element of the save record's \"completedLevels\" is not an object");
            LevelSaveData level("", 0);
            Core::Data::ReadMember(element, "id", level.id);
            Core::Data::ReadMember(element, "numberOfStars", level.numberOfStars);
            // Appended directly, not through CompleteLevel, so the file's order and any repeated
            // ids survive loading.
            record.completedLevels.push_back(std::move(level));
        }
    }
    return record;
}

}  // namespace TowerDefense::Game
