#pragma once
// The game's profile manager: the profile of GameManagerBase with the completed levels, checked against the
// story level list and the defence level list. It also keeps the screen from sleeping while the game runs.
#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/data/GameDataStore.h"
#include "game/data/GameManagerBase.h"
#include "game/data/LevelList.h"

namespace TowerDefense::Game {

class GameManager : public Core::Data::GameManagerBase<GameManager, GameDataStore> {
public:
    // The story levels; every id check goes against this list and the defence list.
    engine::Ref<Core::Game::LevelList> levelList;
    // The hunting levels, read by the hunting level selection.
    engine::Ref<Core::Game::LevelList> levelList1;
    // The defence levels. They keep progress of their own, so their ids must differ from the story ids
    // (the shipped list numbers them from 101).
    engine::Ref<Core::Game::LevelList> defenceLevelList;

    // Records the stars of a story or defence level (keeping its best) and saves; other ids only warn.
    void CompleteLevel(const std::string& levelId, std::int32_t starsEarned);
    bool IsLevelCompleted(const std::string& levelId) const;
    std::int32_t GetStarsForLevel(const std::string& levelId) const;
    // The story level played by the active scene, else its defence level; nullptr when it plays none.
    const Core::Game::LevelItem* GetLevelForCurrentScene() const;
    // The number of the level last started from level selection ("LevelNumber" + 1).
    int GetLevelForCurrentId() const;
    // Remembers the level about to start as the one its end screen records ("LevelNumber" = id - 1). An id
    // that is no decimal number is logged and remembers nothing (false).
    static bool SetLevelForCurrentId(const std::string& levelId);

protected:
    void CreationStep() override;

private:
    bool InRecordedList(const std::string& levelId) const;
};

}  // namespace TowerDefense::Game
