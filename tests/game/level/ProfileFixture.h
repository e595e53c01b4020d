#pragma once
// A test engine with the player's profile: a story list of three levels ("1" Level1, "2" Level2, "3"
// Level3) and the profile manager over it, made in the first scene as the boot scene does.
#include <memory>

#include "engine/object/Scene.h"
#include "game/data/GameManager.h"
#include "game/data/LevelList.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class ProfileTest : public EngineTest {
protected:
    ProfileTest() {
        story->SetName("StoryLevels");
        story->levels = {{"1", "Ember Vale", "", "Level1", 50, 51},
                         {"2", "Ash Peaks", "", "Level2", 10, 100},
                         {"3", "Storm Crown", "", "Level3", 10, 100}};
        story->OnAfterLoad();
        LoadScene("Boot", [this](engine::Scene& s) {
            s.CreateObject("Profile").AddComponent<TowerDefense::Game::GameManager>().levelList = story.get();
        });
    }
    TowerDefense::Game::GameManager& profile() { return *TowerDefense::Game::GameManager::instance(); }

    std::unique_ptr<Core::Game::LevelList> story = std::make_unique<Core::Game::LevelList>();
};

}  // namespace testing_support
