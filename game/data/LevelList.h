#pragma once
// A level list: the levels of one mode in display order, made by the level designer. It is read-only and
// answers both as a list of levels and as a map from level id to level. Every attempt to change it fails
// with NotSupportedError "Level List is read only".
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Asset.h"
#include "game/data/LevelItem.h"

namespace Core::Game {

class LevelList : public engine::Asset {
public:
    // The levels in display order; the only field the content sets.
    std::vector<LevelItem> levels;

    // Builds the map by id once the content has set the levels. Two levels with one id throw ArgumentError
    // naming the list and the id (ids are compared exactly, case included), so such a list does not load.
    void OnAfterLoad() override;

    bool IsReadOnly() const { return true; }

    // The list view.
    std::size_t Count() const { return levels.size(); }
    // [Limit: index < Count()] else ArgumentOutOfRangeError
    const LevelItem& operator[](std::size_t index) const;
    // Position of that very entry (not of an equal one); -1 for none.
    int IndexOf(const LevelItem* entry) const;
    bool Contains(const LevelItem* entry) const { return IndexOf(entry) >= 0; }
    std::vector<LevelItem>::const_iterator begin() const { return levels.begin(); }
    std::vector<LevelItem>::const_iterator end() const { return levels.end(); }

    // The map view. The indexer throws KeyNotFoundError for an id that is not in the list.
    const LevelItem& operator[](std::string_view id) const;
    bool ContainsKey(std::string_view id) const;
    // The level with `id`, or nullptr.
    const LevelItem* TryGetValue(std::string_view id) const;
    // The ids in list order.
    std::vector<std::string> Keys() const;

    // The first level, in list order, played by scene `scene`; nullptr when none is.
    const LevelItem* GetLevelByScene(std::string_view scene) const;

    // The changes a collection would offer; each one throws NotSupportedError.
    [[noreturn]] void Add(const LevelItem& item);
    [[noreturn]] void Add(const std::string& id, const LevelItem& item);
    [[noreturn]] void Insert(std::size_t index, const LevelItem& item);
    [[noreturn]] void SetAt(std::size_t index, const LevelItem& item);
    [[noreturn]] void Set(const std::string& id, const LevelItem& item);
    [[noreturn]] void RemoveAt(std::size_t index);
    [[noreturn]] void Remove(const LevelItem* item);
    [[noreturn]] void Remove(std::string_view id);
    [[noreturn]] void Clear();

private:
    // The map answers for the levels it was built from; a list that was never loaded (made in code) builds
    // it on first use.
    const std::map<std::string, const LevelItem*, std::less<>>& Dictionary() const;
    void Build() const;

    mutable std::map<std::string, const LevelItem*, std::less<>> m_LevelDictionary;
    mutable const LevelItem* m_builtFor = nullptr;
    mutable std::size_t m_builtCount = 0;
};

}  // namespace Core::Game
