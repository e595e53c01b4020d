// Level lists (read-only, as a list and as a map by id) and the record of completed levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Files.h"
#include "engine/content/ContentFolder.h"
#include "game/data/GameDataStore.h"
#include "game/data/LevelList.h"
#include "tests/support/EngineFixture.h"

namespace {

using Core::Game::LevelItem;
using Core::Game::LevelList;
using TowerDefense::Game::GameDataStore;
using TowerDefense::Game::LevelSaveData;

// Levels "2" and "10" share a scene on purpose, and the ids are not in text order, so the tests
// can tell list order from sorted order. OnAfterLoad is called by hand because no loader does it
// here.
std::unique_ptr<LevelList> Story() {
    auto list = std::make_unique<LevelList>();
    list->SetName("levelList");
    list->levels = {{"1", "Ember Vale", "", "Level1", 10, 100},
                    {"2", "Ash Peaks", "", "Level2", 20, 60},
                    {"10", "Twin", "", "Level2", 1, 2}};
    list->OnAfterLoad();
    return list;
}

TEST(LevelList, AnswersAsAListAndAsAMapById) {
    const auto story = Story();
    const LevelList& list = *story;
    EXPECT_TRUE(list.IsReadOnly());
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[1].name, "Ash Peaks");
    // A string is looked up as an id and a number as a position: "10" finds the third entry. The
    // two kinds of miss also fail differently, with a missing key for "3" and an index out of
    // range for 3.
    EXPECT_EQ(list["10"].name, "Twin");
    EXPECT_TRUE(list.ContainsKey("2"));
    // Ids are compared as text, so "02" is not the same as "2".
    EXPECT_FALSE(list.ContainsKey("02"));
    // This is the lookup for ids that may be missing: it answers null where the index operator
    // throws.
    EXPECT_EQ(list.TryGetValue("3"), nullptr);
    EXPECT_EQ(list.Keys(), (std::vector<std::string>{"1", "2", "10"}));
    EXPECT_THROW(list["3"], engine::KeyNotFoundError);
    EXPECT_THROW(list[3], engine::ArgumentOutOfRangeError);
}

TEST(LevelList, IndexOfFindsThatVeryEntryOnly) {
    const auto story = Story();
    const LevelList& list = *story;
    // Entries are told apart by address and not by content. A copy with equal fields gets -1, as
    // null does, so callers must pass a pointer into the list.
    EXPECT_EQ(list.IndexOf(&list[2]), 2);
    const LevelItem equalCopy = list[2];
    EXPECT_EQ(list.IndexOf(&equalCopy), -1);
    EXPECT_FALSE(list.Contains(&equalCopy));
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST(LevelList, FindsTheFirstLevelOfAScene) {
    const auto story = Story();
    const LevelList& list = *story;
    // Two entries use this scene; the earlier one in list order is returned. Scene names are
    // matched with their case.
    EXPECT_EQ(list.GetLevelByScene("Level2"), &list[1]);
    EXPECT_EQ(list.GetLevelByScene("level2"), nullptr);
    EXPECT_EQ(list.GetLevelByScene("MainMenu"), nullptr);
}

TEST(LevelList, EveryChangeFailsAsReadOnly) {
    const auto story = Story();
    LevelList& list = *story;
    const LevelItem item{"9", "", "", "", 10, 100};
    // The new item has an unused id and the other arguments name entries that exist, so these
    // calls have no reason to fail other than the list being read-only.
    const std::vector<std::function<void()>> changes = {
        [&] { list.Add(item); },        [&] { list.Add("9", item); }, [&] { list.Insert(0, item); },
        [&] { list.SetAt(0, item); },   [&] { list.Set("1", item); }, [&] { list.RemoveAt(0); },
        [&] { list.Remove(&list[0]); }, [&] { list.Remove("1"); },    [&] { list.Clear(); },
    };
    for (const auto& change : changes) {
        try {
            change();
            // This records a failure without leaving the test, so the remaining changes are still
            // tried.
            ADD_FAILURE() << "a change went through";
        } catch (const engine::NotSupportedError& error) {
            EXPECT_STREQ(error.what(), "Level List is read only");
        }
    }
    EXPECT_EQ(list.Count(), 3u);
}

TEST(LevelList, TwoLevelsWithOneIdFailToLoadNamingTheId) {
    LevelList list;
    list.SetName("broken");
    list.levels = {{"1", "", "", "A", 10, 100}, {"1", "", "", "B", 10, 100}};
    try {
        list.OnAfterLoad();
        FAIL() << "duplicate ids were accepted";
    } catch (const engine::ArgumentError& error) {
        // The message has to name both the list and the id in quotes, so that the faulty entry can
        // be found from the log alone.
        EXPECT_NE(std::string(error.what()).find("broken"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("\"1\""), std::string::npos) << error.what();
    }
}

TEST(LevelList, AContentFileWithRepeatedIdsDoesNotLoad) {
    testing_support::TempFolder root;
    std::filesystem::create_directories(root.path() / "assets/levels");
    // WriteDurably returns the error text, so an empty string means the file was written.
    ASSERT_EQ(
        engine::files::WriteDurably(root.path() / "assets/levels/twice.json",
                                    R"({"type": "Core::Game::LevelList", "levels": [)"
                                    R"({"id": "1", "sceneName": "A"}, {"id": "1", "sceneName": "B"}]})"),
        "");
    engine::content::ContentFolder content(root.path());
    try {
        content.GetAsset("levels/twice");
        FAIL() << "a list with a repeated id loaded";
    } catch (const engine::content::ContentError& error) {
        // When loaded from a file, the same id check comes out as a content error. It adds the
        // file and the place inside it, and the list is named after its asset path.
        EXPECT_NE(std::string(error.what())
                      .find("twice.json: /levels: level list levels/twice has more than one "
                            "level with id \"1\""),
                  std::string::npos)
            << error.what();
    }
}

TEST(LevelList, AListMadeInCodeBuildsItsMapOnFirstUse) {
    // OnAfterLoad is not called here, so the first lookup has to build the map. An entry pushed
    // afterwards is found too, so the map cannot be built once and then trusted for good.
    LevelList list;
    list.levels = {{"7", "", "", "S", 10, 100}};
    EXPECT_TRUE(list.ContainsKey("7"));
    list.levels.push_back({"8", "", "", "T", 10, 100});
    EXPECT_TRUE(list.ContainsKey("8"));
}

TEST(LevelProgress, CompletingALevelKeepsItsBestStarsInOneElement) {
    GameDataStore record;
    record.CompleteLevel("2", 1);
    record.CompleteLevel("2", 3);
    record.CompleteLevel("2", 2);
    record.CompleteLevel("1", 0);
    // The stars 1, 3 and 2 leave a single element with 3, because a worse result does not replace
    // a better one. Elements stay in the order of first completion, and 0 stars still makes a
    // completed level.
    EXPECT_EQ(record.completedLevels, (std::vector<LevelSaveData>{{"2", 3}, {"1", 0}}));
    EXPECT_TRUE(record.IsLevelCompleted("1"));
    EXPECT_EQ(record.GetNumberOfStarForLevel("1"), 0);
    EXPECT_EQ(record.GetNumberOfStarForLevel("2"), 3);
    EXPECT_FALSE(record.IsLevelCompleted("3"));
    // A level never played also answers 0 stars, like level "1" above. Only IsLevelCompleted tells
    // the two apart.
    EXPECT_EQ(record.GetNumberOfStarForLevel("3"), 0);
}

TEST(LevelProgress, ALoadedRecordWithRepeatedIdsAnswersFromTheFirst) {
    const GameDataStore record = GameDataStore::FromJson(
        R"({"completedLevels":[{"id":"4","numberOfStars":1},{"id":"4","numberOfStars":3}]})");
    // CompleteLevel never makes two elements with one id, but a file may hold them. The lookup
    // stops at the first match and does not search for the best, so the answer is 1 and not 3.
    EXPECT_EQ(record.GetNumberOfStarForLevel("4"), 1);
}

}  // namespace
