// The shipped first scene carries the profile manager with the two level lists and the game's mixer.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/content/ContentFolder.h"
#include "game/data/GameManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using TowerDefense::Game::GameManager;

class BootProfileTest : public testing_support::EngineTest {
protected:
    // The folder has to be attached to the engine before a scene can be loaded from it by name, so
    // this happens before any test body runs.
    BootProfileTest() : content(std::make_shared<engine::content::ContentFolder>(VORTHANIX_CONTENT_DIR)) {
        engine::content::UseContentFolder(engine(), content);
    }
    // Loads the scene by name and runs one frame for the first activation. It returns the
    // class-wide instance, not an object looked up in the scene, so a second call shows which
    // manager won.
    GameManager& Boot() {
        EXPECT_TRUE(engine().scenes().LoadNow("Boot"));
        RunFrames(1);
        GameManager* manager = GameManager::instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    std::shared_ptr<engine::content::ContentFolder> content;
};

TEST_F(BootProfileTest, TheFirstSceneHoldsTheProfileManagerWithItsLevelLists) {
    GameManager& manager = Boot();
    // The data folder is new for this test, so the balance is the default one, and the save file
    // already exists because the start writes it.
    EXPECT_EQ(manager.coinsCurrency(), 100);
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "save"));
    ASSERT_TRUE(manager.levelList);
    ASSERT_TRUE(manager.levelList1);
    ASSERT_TRUE(manager.defenceLevelList);
    for (Core::Game::LevelList* list :
         {manager.levelList.get(), manager.levelList1.get(), manager.defenceLevelList.get()}) {
        EXPECT_GT(list->Count(), 0u) << list->name();
        // OnAfterLoad throws on a repeated id, so running it once more on the loaded list checks
        // its ids.
        EXPECT_NO_THROW(list->OnAfterLoad()) << list->name() << " has unique ids";
    }
    // The addresses are compared: the lookup has to return the entry inside the list, not a copy
    // of it.
    EXPECT_EQ(manager.levelList->GetLevelByScene("Level1"), &(*manager.levelList)[0]);
    manager.CompleteLevel("1", 2);
    EXPECT_EQ(manager.GetStarsForLevel("1"), 2);
    // Defence levels keep progress of their own: an id shared with a story level would share its stars.
    for (std::size_t i = 0; i < manager.defenceLevelList->Count(); ++i)
        EXPECT_FALSE(manager.levelList->ContainsKey((*manager.defenceLevelList)[i].id))
            << (*manager.defenceLevelList)[i].id;
}

TEST_F(BootProfileTest, TheStoredVolumesReachTheShippedMixer) {
    // The last argument asks for a save. Without it the next run would have nothing to apply.
    Boot().SetVolumes(0.5f, 0, 1, true);
    RestartEngine();
    // The restart replaces the engine, so the content folder must be opened and attached again
    // before the scene can load.
    content = std::make_shared<engine::content::ContentFolder>(VORTHANIX_CONTENT_DIR);
    engine::content::UseContentFolder(engine(), content);
    GameManager& manager = Boot();
    ASSERT_TRUE(manager.gameMixer);
    // 99 is none of the expected results, so a parameter left unread cannot pass by accident.
    float master = 99, sfx = 99, music = 99;
    EXPECT_TRUE(manager.gameMixer->GetFloat("MasterVolume", master));
    EXPECT_TRUE(manager.gameMixer->GetFloat("SfxVolume", sfx));
    EXPECT_TRUE(manager.gameMixer->GetFloat("MusicVolume", music));
    // The stored 0.5, 0 and 1 arrive as decibels: about -12.1, the floor of -80, and 0 for full
    // volume.
    EXPECT_NEAR(master, -12.1f, 0.05f);
    EXPECT_EQ(sfx, -80.0f);
    EXPECT_EQ(music, 0.0f);
}

TEST_F(BootProfileTest, LoadingTheFirstSceneAgainKeepsTheProfile) {
    GameManager& manager = Boot();
    manager.SetGemsCurrency(42);
    // The scene brings its own manager each time. The same address and the kept 42 gems show that
    // the newcomer gave way to the first.
    EXPECT_EQ(&Boot(), &manager);
    EXPECT_EQ(manager.gemsCurrency(), 42);
}

}  // namespace
