// The tower library: its list view, its map view by tower name, and a library that names one tower twice.
#include "engine/base/Errors.h"
#include "game/defence/towers/TowerLibrary.h"
#include "tests/game/defence/towers/TowerFixture.h"

namespace towers_test {
namespace {

using TowerDefense::Towers::Data::TowerLibrary;

// The constructor fills the library's list with three tower templates and calls OnAfterLoad, which
// builds the lookup by name from that list. After that the two views can differ: changes made
// through a name are not written back to the list, as the map test shows when a tower removed by
// name still appears among the copied pairs. Each test gets a new library, so the edits made by
// one do not reach the next.
class TowerLibraryTest : public TowerTest {
protected:
    TowerLibraryTest() {
        library.SetName("towers/Library");
        // The list order Gun, Mortar, Frost differs from alphabetical order, so a test can tell
        // which of the two a view follows.
        for (const char* name : {"Gun", "Mortar", "Frost"})
            towers.push_back(MakeTowerTemplate(name, {10}, {50}).GetComponent<Tower>());
        for (Tower* tower : towers)
            library.configurations.emplace_back(tower);
        library.OnAfterLoad();
    }
    TowerLibrary library;
    std::vector<Tower*> towers;
};

TEST_F(TowerLibraryTest, TheListViewKeepsTheDesignersOrder) {
    ASSERT_EQ(library.Count(), 3u);
    std::vector<Tower*> listed;
    for (const auto& tower : library)
        listed.push_back(tower.get());
    EXPECT_EQ(listed, towers);
    EXPECT_EQ(library[1], towers[1]);
    EXPECT_EQ(library.IndexOf(towers[2]), 2);
    EXPECT_THROW(library[3], engine::ArgumentOutOfRangeError);
    // Removing index 0 leaves Mortar and Frost, so inserting at 2, which equals the count, appends
    // Gun at the end.
    library.RemoveAt(0);
    library.Insert(2, towers[0]);
    EXPECT_EQ(library[2], towers[0]);
    EXPECT_TRUE(library.Remove(towers[0]));
    EXPECT_FALSE(library.Contains(towers[0]));
    // The two remaining towers fill slots 1 and 2, and the null slots on either side show that
    // nothing else is written.
    std::vector<Tower*> copy(4, nullptr);
    library.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::vector<Tower*>{nullptr, towers[1], towers[2], nullptr}));
}

TEST_F(TowerLibraryTest, TheMapViewFindsTowersByName) {
    EXPECT_EQ(library["Mortar"], towers[1]);
    EXPECT_TRUE(library.ContainsKey("Frost"));
    EXPECT_EQ(library.TryGetValue("Laser"), nullptr);
    EXPECT_THROW(library["Laser"], engine::KeyNotFoundError);
    EXPECT_THROW(library.Add("Gun", towers[1]), engine::ArgumentError);
    // Set replaces the tower under a name that is already present, where Add throws.
    library.Set("Gun", towers[1]);
    EXPECT_EQ(library["Gun"], towers[1]);
    EXPECT_TRUE(library.Remove("Gun"));
    EXPECT_FALSE(library.Remove("Gun"));
    EXPECT_EQ(library.Keys(), (std::vector<std::string>{"Frost", "Mortar"}));
    std::vector<TowerLibrary::Entry> pairs(2);
    library.CopyTo(pairs, 0);
    EXPECT_EQ(pairs[0], (TowerLibrary::Entry{"Gun", towers[0]})) << "pairs follow the list";
    EXPECT_EQ(pairs[1], (TowerLibrary::Entry{"Mortar", towers[1]}));
}

TEST_F(TowerLibraryTest, TwoTowersWithOneNameFailNamingTheName) {
    library.configurations.emplace_back(MakeTowerTemplate("Mortar", {10}, {50}).GetComponent<Tower>());
    try {
        library.OnAfterLoad();
        FAIL() << "a library with two towers named Mortar loaded";
    } catch (const engine::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "tower library towers/Library has more than one tower named \"Mortar\"");
    }
    // The first load had put Gun in the map, so its absence shows that a failed load does not keep
    // the earlier map either.
    EXPECT_FALSE(library.ContainsKey("Gun")) << "no half-built map";
}

}  // namespace
}  // namespace towers_test
