#pragma once
// A defence level in the player's profile: level scenes "Level1" to "Level3" (the story list of the profile
// fixture) and "Sandbox" (in no list), each with a level manager, its waves and two home bases of 50, built
// for the HUD pieces a test adds in `hud`.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/agents/Wave.h"
#include "game/defence/agents/WaveManager.h"
#include "tests/game/level/ProfileFixture.h"

namespace defence_hud_test {

using TowerDefense::Level::LevelManager;
using TowerDefense::Level::PlayerHomeBase;

class DefenceHudTest : public testing_support::ProfileTest {
protected:
    DefenceHudTest() {
        for (const char* name : {"Level1", "Level2", "Level3", "Sandbox"})
            engine().scenes().Register(name, [this](engine::Scene& s) { BuildLevel(s); });
        engine().scenes().Register("MainMenu", [](engine::Scene& s) { s.CreateObject("Menu"); });
    }

    void BuildLevel(engine::Scene& s) {
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& object = s.CreateObject("Base" + std::to_string(i), false);
            auto& base = object.AddComponent<PlayerHomeBase>();
            base.configuration.maxHealth = base.configuration.startingHealth = 50;
            object.SetActive(true);
        }
        engine::SceneObject& object = s.CreateObject("Level", false);
        auto& waves = object.AddComponent<TowerDefense::Level::WaveManager>();
        // Each wave spawns twice, a second apart (with nothing to spawn: only its pace counts here).
        for (int i = 0; i < waveCount; ++i) {
            auto& wave =
                object.CreateChild("Wave" + std::to_string(i)).AddComponent<TowerDefense::Level::Wave>();
            wave.spawnInstructions.resize(2);
            for (auto& instruction : wave.spawnInstructions)
                instruction.delayToSpawn = 1;
            waves.waves.emplace_back(&wave);
        }
        auto& level = object.AddComponent<LevelManager>();
        level.startingCurrency = startingCurrency;
        for (int i = 0; i < 2; ++i)
            level.homeBases.emplace_back(s.Find("Base" + std::to_string(i))->GetComponent<PlayerHomeBase>());
        object.SetActive(true);
        if (hud) hud(s);
    }

    void Play(const std::string& sceneName) {
        ASSERT_TRUE(engine().scenes().LoadNow(sceneName));
        RunFrames(1);
    }
    LevelManager& level() { return *LevelManager::instance(); }
    PlayerHomeBase& base(int i) {
        return *scene().Find("Base" + std::to_string(i))->GetComponent<PlayerHomeBase>();
    }
    // Without waves (the default), ending the building phase wins the level at once.
    void Win() { level().BuildingCompleted(); }
    void Lose() {
        base(0).Kill();
        base(1).Kill();
    }

    int waveCount = 0;
    int startingCurrency = 100;
    std::function<void(engine::Scene&)> hud;
};

}  // namespace defence_hud_test
