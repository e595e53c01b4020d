#pragma once
// The game's save record: the profile, then the completed levels with their best stars in completion order.
// At most one element per id is ever added; a file with repeated ids answers from the first.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameDataStoreBase.h"
#include "game/data/LevelSaveData.h"

namespace TowerDefense::Game {

class GameDataStore : public Core::Data::GameDataStoreBase {
public:
    std::vector<LevelSaveData> completedLevels;

    // Records `starsEarned` for the level, keeping the best stars when it was completed before.
    void CompleteLevel(const std::string& levelId, std::int32_t starsEarned);
    // True once the level has been completed, with however many stars.
    bool IsLevelCompleted(std::string_view levelId) const;
    // Best stars of the level; 0 when it was never completed.
    std::int32_t GetNumberOfStarForLevel(std::string_view levelId) const;

    void PreSave() override;
    void PostLoad() override;

    // The JSON text of the record, on one line, members in the save file's order.
    std::string ToJson() const;
    // The record of a JSON text; members it lacks keep the new-record values. Throws
    // Core::Data::SaveDataError for text that is not such a record (empty, wrong shape, numbers that do
    // not fit their fields).
    static GameDataStore FromJson(std::string_view text);

private:
    const LevelSaveData* Find(std::string_view levelId) const;
};

}  // namespace TowerDefense::Game
