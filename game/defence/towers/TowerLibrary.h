#pragma once
// The towers a level offers, as a data asset: the designer's list of tower templates in display order,
// and a map from each tower's name to it, built when the asset loads. Two towers with one name make the
// asset fail to load, with a message naming the name.
//
// The list view works on `configurations` and the map view on the map; as with any pair of views over
// two stores, a change made through one is not seen by the other.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/Asset.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::Towers::Data {

class TowerLibrary : public engine::Asset {
public:
    using Entry = std::pair<std::string, Tower*>;

    // The tower templates in display order; the field the content sets.
    std::vector<engine::Ref<Tower>> configurations;

    // Builds the map by towerName. Throws ArgumentError naming the library and the name when two towers
    // share one, or naming the position of an entry that is no tower.
    void OnAfterLoad() override;

    // The list view. [Limit: index < Count()] else ArgumentOutOfRangeError
    std::size_t Count() const { return configurations.size(); }
    Tower* operator[](std::size_t index) const;
    std::vector<engine::Ref<Tower>>::const_iterator begin() const { return configurations.begin(); }
    std::vector<engine::Ref<Tower>>::const_iterator end() const { return configurations.end(); }
    int IndexOf(const Tower* tower) const;
    bool Contains(const Tower* tower) const { return IndexOf(tower) >= 0; }
    void Add(Tower* tower);
    // [Limit: index <= Count()] else ArgumentOutOfRangeError
    void Insert(std::size_t index, Tower* tower);
    // True when the tower was in the list.
    bool Remove(const Tower* tower);
    // [Limit: index < Count()] else ArgumentOutOfRangeError
    void RemoveAt(std::size_t index);
    void Clear() { configurations.clear(); }
    // The towers from list position 0 on, written to `array` from `arrayIndex` while there is room.
    void CopyTo(std::vector<Tower*>& array, std::size_t arrayIndex) const;

    // The map view. The indexer throws KeyNotFoundError for a name that is not in the map.
    Tower* operator[](std::string_view towerName) const;
    bool ContainsKey(std::string_view towerName) const;
    // The tower called `towerName`, or nullptr.
    Tower* TryGetValue(std::string_view towerName) const;
    // Adds or replaces.
    void Set(const std::string& towerName, Tower* tower);
    // Throws ArgumentError when the name is taken.
    void Add(const std::string& towerName, Tower* tower);
    // True when the name was in the map.
    bool Remove(std::string_view towerName);
    std::vector<std::string> Keys() const;
    std::vector<Tower*> Values() const;
    // (towerName, tower) of list entry i written to `array` position arrayIndex + i while there is room.
    void CopyTo(std::vector<Entry>& array, std::size_t arrayIndex) const;

private:
    std::map<std::string, engine::Ref<Tower>, std::less<>> m_ConfigurationDictionary;
    static const engine::reflect::Register<TowerLibrary> s_registration;
};

}  // namespace TowerDefense::Towers::Data
