// The profile manager: loading or resetting the save file at start, the currencies, the volumes and the
// mixer, and the level progress checked against the story list.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Files.h"
#include "engine/object/Scene.h"
#include "game/data/GameManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using Core::Game::LevelList;
using TowerDefense::Game::GameManager;

// Opens the transform, which the manager keeps to itself.
struct VolumeCurve : GameManager {
    using GameManager::LogarithmicDbTransform;
};

// The lists and the mixer belong to the fixture and not to the engine, so they outlast a restart
// and each new manager is pointed at the same ones.
class ProfileTest : public testing_support::EngineTest {
protected:
    ProfileTest() {
        story.SetName("levelList");
        // Id "1" is in both lists with different scenes, and "7" is in the hunting list only, so a
        // test can see which list was asked.
        story.levels = {{"1", "One", "", "Level1", 10, 100}, {"2", "Two", "", "Level2", 10, 100}};
        hunting.SetName("levelList1");
        hunting.levels = {{"1", "Hunt", "", "Hunt1", 10, 100}, {"7", "Hunt7", "", "Hunt7", 10, 100}};
        mixer.SetName("GameMixer");
        // The start value of 5 is above anything the tests expect from the volume curve, so a
        // parameter still at 5 was not written.
        mixer.exposedParameters = {{"Master", 5}, {"Sfx", 5}, {"Music", 5}};
    }

    std::filesystem::path SaveFile() const { return dataFolder() / "save"; }
    // A missing file reads as an empty string, so comparing the bytes before and after also
    // notices a file that should not have appeared.
    std::string SaveBytes() const { return engine::files::Read(SaveFile()).value_or(""); }

    // A profile manager on a new object of the running scene, created at once; one frame runs its first
    // activation.
    GameManager& StartManager(bool withMixer = true) {
        auto& manager = scene().CreateObject("Profile").AddComponent<GameManager>();
        // The lists and the mixer are set between creation and the first frame. The stored volumes
        // are applied at the first activation, so a mixer set any later would miss them.
        manager.levelList = &story;
        manager.levelList1 = &hunting;
        if (withMixer) {
            manager.gameMixer = &mixer;
            manager.masterVolumeParameter = "Master";
            manager.sfxVolumeParameter = "Sfx";
            manager.musicVolumeParameter = "Music";
        }
        RunFrames(1);
        return manager;
    }
    // The restart keeps the data folder but ends the old manager, so references taken from an
    // earlier StartManager must not be used after this call.
    GameManager& Restart(bool withMixer = true) {
        RestartEngine();
        return StartManager(withMixer);
    }
    float Db(const char* parameter) const {
        float db = 99;
        EXPECT_TRUE(mixer.GetFloat(parameter, db));
        return db;
    }
    void ExpectDefaults(const GameManager& manager) {
        EXPECT_EQ(manager.coinsCurrency(), 100);
        EXPECT_EQ(manager.gemsCurrency(), 10);
        EXPECT_EQ(manager.spinCurrency(), 1);
        // Starting from 0 makes sure that the 1.0 checked below was really written by GetVolumes.
        float master = 0, sfx = 0, music = 0;
        manager.GetVolumes(master, sfx, music);
        EXPECT_EQ(master, 1.0f);
        EXPECT_EQ(sfx, 1.0f);
        EXPECT_EQ(music, 1.0f);
        EXPECT_TRUE(manager.dataStore().completedLevels.empty());
    }

    LevelList story;
    LevelList hunting;
    engine::AudioMixer mixer;
};

TEST_F(ProfileTest, AFirstRunStartsTheDefaultProfileAndWritesIt) {
    GameManager& manager = StartManager();
    ExpectDefaults(manager);
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    // A missing file is the normal first start and is not reported as a failed load.
    EXPECT_FALSE(logs.Contains("Failed to load data, resetting"));
    EXPECT_EQ(GameManager::instance(), &manager);
    EXPECT_EQ(engine().app().screenSleepTimeout(), engine::AppServices::kNeverSleep);
}

TEST_F(ProfileTest, TheNextRunLoadsWhatWasSaved) {
    GameManager& first = StartManager();
    // Each of these calls saves on its own; there is no separate save before the restart.
    first.SetCoinsCurrency(250);
    first.SetGemsCurrency(3);
    first.SetSpinCurrency(7);
    first.CompleteLevel("2", 2);
    GameManager& next = Restart();
    EXPECT_EQ(next.coinsCurrency(), 250);
    EXPECT_EQ(next.gemsCurrency(), 3);
    EXPECT_EQ(next.spinCurrency(), 7);
    EXPECT_EQ(next.GetStarsForLevel("2"), 2);
    EXPECT_FALSE(logs.Contains("Failed to load data"));
}

TEST_F(ProfileTest, AnUnreadableFileResetsTheProfileAndIsKeptAside) {
    StartManager().SetCoinsCurrency(999);
    const std::string good = SaveBytes();
    // Leaving off the last five bytes imitates a file whose writing was broken off.
    const std::string cut = good.substr(0, good.size() - 5);
    // Each unreadable file is kept under a name of its own.
    const struct {
        // The cases build on each other: the copy from the first is still in the folder when the
        // second runs, so that one gets the suffix .1.
        std::string bytes;
        const char* keptAs;
    } cases[] = {{cut, "save.unreadable"}, {"not a save file", "save.unreadable.1"}};
    for (const auto& [unreadable, keptAs] : cases) {
        ASSERT_EQ(engine::files::WriteDurably(SaveFile(), unreadable), "");
        // The log is cleared before each run so that the count covers that run alone.
        logs.Clear();
        GameManager& manager = Restart();
        EXPECT_EQ(logs.Count("Failed to load data, resetting"), 1u);
        ExpectDefaults(manager);
        // The copy must hold the very bytes that could not be read, so that nothing is lost by the
        // reset.
        EXPECT_EQ(engine::files::Read(dataFolder() / keptAs), unreadable);
        logs.Clear();
        ExpectDefaults(Restart());
        EXPECT_FALSE(logs.Contains("Failed to load data")) << "the reset profile was written at once";
    }
}

TEST_F(ProfileTest, AFileFromAnotherDeviceResetsTheProfile) {
    {
        // The same data folder seen by a device with another identifier.
        engine::Engine other(engine::EngineOptions{dataFolder(), "another-device", 1});
        TowerDefense::Game::GameDataStore rich;
        // Any amount other than the default 100 will do. If the file were accepted after all,
        // ExpectDefaults would fail on it.
        rich.currency = 999;
        Core::Data::EncryptedJsonSaver<TowerDefense::Game::GameDataStore>("save").Save(rich);
    }
    // Taken before the manager starts, because the start replaces the save file with a new default
    // profile.
    const std::string otherDevicesFile = SaveBytes();
    GameManager& manager = StartManager();
    EXPECT_EQ(logs.Count("Failed to load data, resetting"), 1u);
    ExpectDefaults(manager);
    EXPECT_EQ(engine::files::Read(dataFolder() / "save.unreadable"), otherDevicesFile);
}

// One run under a wrong device identifier, then one under the right one: the real profile survives in the
// first kept copy, the wrong run's file in the second.
TEST_F(ProfileTest, AWrongIdRunThenARightIdRunKeepBothUnreadableFiles) {
    StartManager().SetCoinsCurrency(777);
    const std::string realProfile = SaveBytes();
    // Ends the first manager before a second engine works in the same folder.
    RestartEngine();
    {
        engine::Engine wrong(engine::EngineOptions{dataFolder(), "another-device", 1});
        wrong.scenes().active().CreateObject("Profile").AddComponent<GameManager>();
        // One frame is enough for this run to fail on the real profile, set it aside and write
        // defaults of its own.
        wrong.RunFrame(kFrame);
    }
    const std::string wrongRunsFile = SaveBytes();
    ASSERT_NE(wrongRunsFile, realProfile);
    // The right device cannot read the file of the wrong run, so that file is set aside too. The
    // 777 coins do not come back by themselves; they are still there only in the first kept copy.
    Restart();
    EXPECT_EQ(engine::files::Read(dataFolder() / "save.unreadable"), realProfile);
    EXPECT_EQ(engine::files::Read(dataFolder() / "save.unreadable.1"), wrongRunsFile);
}

TEST_F(ProfileTest, OnlyTheNewestUnreadableFilesAreKept) {
    StartManager();
    // The eight rounds give the names save.unreadable and then .1 to .7. Five copies remain, the
    // newest ones, and the numbers keep rising instead of filling the places that were freed.
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(engine::files::WriteDurably(SaveFile(), "damaged " + std::to_string(i)), "");
        Restart();
    }
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
        if (entry.path().filename().string().starts_with("save.unreadable"))
            kept.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. With one-digit suffixes, sorting as text is
    // also sorting by number.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"save.unreadable.3", "save.unreadable.4", "save.unreadable.5",
                                              "save.unreadable.6", "save.unreadable.7"}));
    EXPECT_EQ(engine::files::Read(dataFolder() / "save.unreadable.7"), "damaged 7");
}

// Only regular files are read as saves: each of these is refused at once and the profile starts anew.
TEST_F(ProfileTest, ASaveThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    // The first two kinds would stop a plain read from ever ending: opening a FIFO waits for a
    // writer, and /dev/zero has no end. The last file is one byte over the limit.
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* why;
    } cases[] = {
        {"a FIFO", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "not a regular file"},
        {"a link to /dev/zero", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "not a regular file"},
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); }, "not a regular file"},
        {"larger than 1 MB",
         [](const auto& path) {
             ASSERT_EQ(
                 engine::files::WriteDurably(path, std::string(Core::Data::k_MaxSaveFileBytes + 1, 'x')), "");
         },
         "larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        // The restart comes before the clean-up, so that no manager is still running when its
        // files go. remove_all deletes a link itself and not its target, so /dev/zero is left
        // alone.
        RestartEngine();
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
            std::filesystem::remove_all(entry.path());
        c.make(SaveFile());
        logs.Clear();
        GameManager& manager = StartManager();
        EXPECT_EQ(logs.Count("Failed to load data, resetting"), 1u) << c.what;
        EXPECT_TRUE(logs.Contains(c.why)) << c.what;
        ExpectDefaults(manager);
        // symlink_status looks at the entry itself without following it. A new profile written
        // through the old link would still show a link here.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(SaveFile()))) << c.what;
    }
}

// A data folder the program may not use: a message naming it, a profile that lives in memory, no abort.
TEST_F(ProfileTest, AnUnusableDataFolderKeepsTheProfileInMemory) {
    const std::filesystem::path file = dataFolder() / "plain-file";
    ASSERT_EQ(engine::files::WriteDurably(file, "x"), "");
    // The first path is a regular file and the second lies below one, so neither can be used or
    // created as a folder.
    for (const std::filesystem::path& folder : {file, file / "below"}) {
        // The capture has to exist before the engine, because the message about the folder comes
        // while the engine is being built.
        engine::LogCapture capture;
        engine::Engine unusable(engine::EngineOptions{folder, "device", 1});
        EXPECT_TRUE(capture.Contains("The data folder " + folder.string() + " cannot be used ("));
        auto& manager = unusable.scenes().active().CreateObject("Profile").AddComponent<GameManager>();
        unusable.RunFrame(kFrame);
        ExpectDefaults(manager);
        manager.SetCoinsCurrency(5);
        EXPECT_EQ(manager.coinsCurrency(), 5);
        unusable.settings().SetInt("LevelNumber", 3);
        EXPECT_EQ(unusable.settings().GetInt("LevelNumber"), 3);
        // The settings live in memory here too, and Flush still reports success.
        EXPECT_TRUE(unusable.settings().Flush());
    }
}

TEST_F(ProfileTest, CurrencyWritesStoreNeverBelowZeroAndSaveAtOnce) {
    struct Case {
        int written;
        int stored;
    };
    GameManager& manager = StartManager();
    // Negative amounts are stored as 0, down to the smallest int, while the top of the range is
    // kept as it is.
    for (const Case c :
         {Case{-5, 0}, Case{0, 0}, Case{42, 42}, Case{INT32_MIN, 0}, Case{INT32_MAX, INT32_MAX}}) {
        manager.SetCoinsCurrency(c.written);
        manager.SetGemsCurrency(c.written);
        manager.SetSpinCurrency(c.written);
        EXPECT_EQ(manager.coinsCurrency(), c.stored) << c.written;
        EXPECT_EQ(manager.gemsCurrency(), c.stored) << c.written;
        EXPECT_EQ(manager.spinCurrency(), c.stored) << c.written;
    }
    manager.SetCoinsCurrency(-5);
    // The clamped 0 is what reached the file, and it got there without a separate save.
    EXPECT_EQ(Restart().coinsCurrency(), 0);
}

TEST_F(ProfileTest, VolumesBecomeDecibelsOnALogarithmicCurve) {
    struct Case {
        float volume;
        float decibels;
        float tolerance;
    };
    // Zero has no logarithm, so it is pinned to -80. Above it each halving takes off about 12
    // decibels: 1 gives 0, 0.5 gives -12.1 and 0.25 gives -24.1.
    for (const Case c : {Case{0, -80, 0}, Case{1, 0, 0}, Case{0.25f, -24.1f, 0.05f},
                         Case{0.5f, -12.1f, 0.05f}, Case{0.75f, -5.0f, 0.05f}}) {
        EXPECT_NEAR(VolumeCurve::LogarithmicDbTransform(c.volume), c.decibels, c.tolerance) << c.volume;
    }
}

TEST_F(ProfileTest, SetVolumesClampsWhatTheMixerGetsButStoresTheRawValues) {
    GameManager& manager = StartManager();
    // For the mixer 1.5 counts as 1 and gives 0, and -0.2 counts as 0 and gives -80.
    manager.SetVolumes(1.5f, -0.2f, 0.5f, true);
    EXPECT_EQ(Db("Master"), 0.0f);
    EXPECT_EQ(Db("Sfx"), -80.0f);
    EXPECT_NEAR(Db("Music"), -12.1f, 0.05f);
    float master = 0, sfx = 0, music = 0;
    Restart().GetVolumes(master, sfx, music);
    // The raw values come back from the file, so a reader of GetVolumes cannot count on a range
    // from 0 to 1.
    EXPECT_EQ(master, 1.5f);
    EXPECT_EQ(sfx, -0.2f);
    EXPECT_EQ(music, 0.5f);
    EXPECT_EQ(Db("Music"), VolumeCurve::LogarithmicDbTransform(0.5f))
        << "the next run applies the stored volumes";
}

TEST_F(ProfileTest, SetVolumesWithoutSaveOnlyAppliesThem) {
    GameManager& manager = StartManager();
    const std::string before = SaveBytes();
    manager.SetVolumes(0, 0, 0, false);
    EXPECT_EQ(Db("Master"), -80.0f);
    EXPECT_EQ(SaveBytes(), before) << "nothing was saved";
    float master = 0, sfx = 0, music = 0;
    // Not only the file but also the record in memory is unchanged: the mixer is at -80 while
    // GetVolumes still answers 1.
    manager.GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 1.0f);
}

TEST_F(ProfileTest, WithoutAMixerSetVolumesChangesAndSavesNothing) {
    GameManager& manager = StartManager(false);
    const std::string before = SaveBytes();
    // The missing mixer ends the call before anything is stored, even though a save is asked for.
    manager.SetVolumes(0.3f, 0.3f, 0.3f, true);
    EXPECT_EQ(SaveBytes(), before);
    float master = 0, sfx = 0, music = 0;
    manager.GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 1.0f);
}

TEST_F(ProfileTest, FirstActivationAppliesTheStoredVolumesWithoutSaving) {
    StartManager().SetVolumes(0.5f, 0.25f, 0.75f, true);
    // The mixer outlasts the restart with the levels just set. Putting 5 back shows that the new
    // run writes them itself.
    mixer.exposedParameters = {{"Master", 5}, {"Sfx", 5}, {"Music", 5}};
    RestartEngine();
    // Built by hand and not with StartManager, so that the mixer can be looked at before the first
    // frame and one parameter name can stay unset.
    GameManager& manager = scene().CreateObject("Profile").AddComponent<GameManager>();
    manager.gameMixer = &mixer;
    manager.masterVolumeParameter = "Master";
    manager.musicVolumeParameter = "Music";  // no effects parameter: that volume is skipped
    // Read after the manager exists, so the comparison at the end covers just the activation.
    // Applying stored volumes must not write the file.
    const std::string before = SaveBytes();
    EXPECT_EQ(Db("Master"), 5.0f) << "applied when first active, not at creation";
    RunFrames(1);
    EXPECT_NEAR(Db("Master"), -12.1f, 0.05f);
    EXPECT_EQ(Db("Sfx"), 5.0f);
    EXPECT_NEAR(Db("Music"), -5.0f, 0.05f);
    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(ProfileTest, AParameterTheMixerLacksIsReportedByName) {
    GameManager& manager = StartManager();
    // The mixer knows this parameter as "Music", so the name set here finds nothing.
    manager.musicVolumeParameter = "Musik";
    manager.SetVolumes(1, 1, 1, false);
    EXPECT_TRUE(logs.Contains("[GAME] Audio mixer GameMixer has no parameter Musik"));
}

TEST_F(ProfileTest, CompleteLevelKeepsTheBestStarsAndSaves) {
    GameManager& manager = StartManager();
    manager.CompleteLevel("2", 1);
    manager.CompleteLevel("2", 3);
    manager.CompleteLevel("2", 2);
    manager.CompleteLevel("1", 0);
    EXPECT_TRUE(manager.IsLevelCompleted("1"));
    EXPECT_EQ(manager.GetStarsForLevel("1"), 0);
    GameManager& next = Restart();
    EXPECT_EQ(next.GetStarsForLevel("2"), 3);
    // Four calls leave two elements, one for each id, after a trip through the file.
    EXPECT_EQ(next.dataStore().completedLevels.size(), 2u);
}

TEST_F(ProfileTest, IdsOutsideTheStoryListWarnAndChangeNothing) {
    GameManager& manager = StartManager();
    const std::string before = SaveBytes();
    // Being in the hunting list is not enough: that list plays no part in recording progress.
    manager.CompleteLevel("7", 3);  // a hunting level only
    EXPECT_TRUE(logs.Contains("[GAME] Cannot complete level with id = 7. Not in level list"));
    EXPECT_FALSE(manager.IsLevelCompleted("7"));
    EXPECT_EQ(manager.GetStarsForLevel("7"), 0);
    // Both questions above warn, IsLevelCompleted and GetStarsForLevel, and each does so once.
    EXPECT_EQ(logs.Count("[GAME] Cannot check if level with id = 7 is completed. Not in level list"), 2u);
    EXPECT_TRUE(manager.dataStore().completedLevels.empty());
    EXPECT_EQ(SaveBytes(), before);

    // Without a list there is nothing to check an id against, so even the story id "1" is refused.
    manager.levelList = nullptr;
    manager.CompleteLevel("1", 3);
    EXPECT_TRUE(logs.Contains("[GAME] Cannot complete level with id = 1. Not in level list"));
}

TEST_F(ProfileTest, NegativeCurrenciesInTheFileReadAsZero) {
    using Saver = Core::Data::EncryptedJsonSaver<TowerDefense::Game::GameDataStore>;
    // The file is written directly because the setters would already turn negative amounts into 0.
    // It uses the same path and salt as the saver, so the manager can read it.
    auto writer = Core::Data::encrypted_files::OpenWriter(SaveFile().string(), Saver::s_Salt);
    writer->Write(R"({"masterVolume":1.0,"sfxVolume":1.0,"musicVolume":1.0,"currency":-40,)"
                  R"("gemsCurrency":-1,"spinCurrency":-2147483648,"completedLevels":[]})");
    // The writer is closed before the manager starts, so that it finds a complete file.
    writer->Close();
    GameManager& manager = StartManager();
    EXPECT_EQ(manager.coinsCurrency(), 0);
    EXPECT_EQ(manager.gemsCurrency(), 0);
    EXPECT_EQ(manager.spinCurrency(), 0);
    EXPECT_FALSE(logs.Contains("Failed to load data, resetting")) << "the rest of the profile is kept";
}

TEST_F(ProfileTest, FindsTheLevelOfTheActiveSceneAndTheLastStartedNumber) {
    GameManager& manager = StartManager();
    // The answer is the stored number plus one. With nothing stored that is 0 + 1 = 1, with 4 it
    // is 5, and the largest int stays as it is because adding one would overflow.
    EXPECT_EQ(manager.GetLevelForCurrentId(), 1);
    engine().settings().SetInt("LevelNumber", 4);
    EXPECT_EQ(manager.GetLevelForCurrentId(), 5);
    engine().settings().SetInt("LevelNumber", std::numeric_limits<int>::max());
    EXPECT_EQ(manager.GetLevelForCurrentId(), std::numeric_limits<int>::max()) << "no wrap to a negative id";

    // The scene the fixture starts with is in no list, so there is no level to return.
    EXPECT_EQ(manager.GetLevelForCurrentScene(), nullptr);
    LoadScene("Level2", [](engine::Scene&) {});
    ASSERT_NE(manager.GetLevelForCurrentScene(), nullptr) << "the manager survives the scene change";
    EXPECT_EQ(manager.GetLevelForCurrentScene()->name, "Two");
    // The hunting list does contain this scene, but the lookup does not ask that list.
    LoadScene("Hunt7", [](engine::Scene&) {});
    EXPECT_EQ(manager.GetLevelForCurrentScene(), nullptr) << "hunting scenes are not story levels";
}

TEST_F(ProfileTest, DefenceLevelsKeepProgressOfTheirOwnAndAreFoundFromTheirScene) {
    LevelList defence;
    // These ids occur in neither the story nor the hunting list, so a record for one of them can
    // be accepted only through the defence list.
    defence.levels = {{"101", "Ford", "", "Defence1", 10, 100}, {"102", "Pass", "", "Defence2", 10, 100}};
    defence.OnAfterLoad();
    GameManager& manager = StartManager();
    manager.defenceLevelList = &defence;
    manager.CompleteLevel("101", 2);
    manager.CompleteLevel("101", 1);
    EXPECT_EQ(manager.GetStarsForLevel("101"), 2);
    EXPECT_TRUE(manager.IsLevelCompleted("101"));
    EXPECT_FALSE(manager.IsLevelCompleted("102"));
    EXPECT_EQ(manager.GetStarsForLevel("1"), 0) << "story level 1 has progress of its own";
    EXPECT_FALSE(logs.Contains("Not in level list"));
    // The restart gives a manager without the defence list and ends the earlier one, so its
    // reference is not used again.
    EXPECT_EQ(Restart().GetStarsForLevel("7"), 0) << "the hunting id stays unknown";

    GameManager& next = *GameManager::instance();
    // The stars are already in the loaded record, but the id is accepted only when a list contains
    // it, so the defence list must be set again first.
    next.defenceLevelList = &defence;
    EXPECT_EQ(next.GetStarsForLevel("101"), 2) << "saved";
    LoadScene("Defence2", [](engine::Scene&) {});
    ASSERT_NE(next.GetLevelForCurrentScene(), nullptr);
    EXPECT_EQ(next.GetLevelForCurrentScene()->id, "102");
    LoadScene("Level1", [](engine::Scene&) {});
    EXPECT_EQ(next.GetLevelForCurrentScene()->name, "One") << "the story list comes first";
}

TEST_F(ProfileTest, ASecondManagerLeavesTheFirstAndItsRecord) {
    GameManager& first = StartManager();
    first.SetCoinsCurrency(321);
    // A checked reference is needed because a replaced manager would be destroyed, and a plain
    // reference could not show that.
    engine::Ref<GameManager> firstRef(&first);
    // The second manager is added while its scene is being built, as happens when the first scene
    // is loaded again. It has to leave without loading or resetting the record of the first.
    LoadScene("Boot",
              [](engine::Scene& scene) { scene.CreateObject("Profile").AddComponent<GameManager>(); });
    RunFrames(1);
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(GameManager::instance(), &first);
    EXPECT_EQ(first.coinsCurrency(), 321);
    EXPECT_EQ(engine().scenes().surviving().roots().size(), 1u);
}

}  // namespace
