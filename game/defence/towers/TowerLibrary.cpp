/*
 * Keeps a list of tower templates and a name map over them. OnAfterLoad derives the map from the
 * list, so lookups by name find nothing before it has run or an entry has been put in by hand.
 * Index calls check their range and throw, while searches report a miss through -1, false or
 * nullptr; the name indexer turns a miss into an exception.
 */
#include "game/defence/towers/TowerLibrary.h"

#include <algorithm>

#include "engine/base/Errors.h"
#include "game/defence/towers/Tower.h"

namespace TowerDefense::Towers::Data {

// Only the list is registered; the map is rebuilt from it on load.
const engine::reflect::Register<TowerLibrary> TowerLibrary::s_registration =
    engine::reflect::Register<TowerLibrary>("TowerDefense::Towers::Data::TowerLibrary")
        .Field("configurations", &TowerLibrary::configurations);

namespace {
// The index is unsigned, so a negative value converted to it becomes huge and fails this one test
// too.
void CheckIndex(std::size_t index, std::size_t count, std::string_view what) {
    if (index >= count)
        throw engine::ArgumentOutOfRangeError(
            "tower " + std::to_string(index) + " of a library of " + std::to_string(count),
            std::string(what));
}
}  // namespace

void TowerLibrary::OnAfterLoad() {
    // Starting empty lets a repeated load rebuild the map without meeting its own earlier names as
    // duplicates.
    m_ConfigurationDictionary.clear();
    for (std::size_t i = 0; i < configurations.size(); ++i) {
        Tower* tower = configurations[i].get();
        if (!tower) {
            m_ConfigurationDictionary.clear();
            throw engine::ArgumentError(
                "tower library " + name() + ": configuration " + std::to_string(i) + " is no tower",
                "configurations");
        }
        // emplace does not overwrite, so a false second value means the name is already present.
        // The map is emptied before each throw so that no half-built one remains.
        if (!m_ConfigurationDictionary.emplace(tower->towerName, tower).second) {
            m_ConfigurationDictionary.clear();
            throw engine::ArgumentError(
                "tower library " + name() + " has more than one tower named \"" + tower->towerName + "\"",
                "configurations");
        }
    }
}

Tower* TowerLibrary::operator[](std::size_t index) const {
    CheckIndex(index, configurations.size(), "index");
    return configurations[index].get();
}

int TowerLibrary::IndexOf(const Tower* tower) const {
    const auto found = std::find(configurations.begin(), configurations.end(), tower);
    return found == configurations.end() ? -1 : static_cast<int>(found - configurations.begin());
}

void TowerLibrary::Add(Tower* tower) {
    configurations.emplace_back(tower);
}

void TowerLibrary::Insert(std::size_t index, Tower* tower) {
    // One more than the count is passed so that inserting at the end is allowed: with 3 towers,
    // index 3 appends and 4 throws.
    CheckIndex(index, configurations.size() + 1, "index");
    configurations.insert(configurations.begin() + static_cast<std::ptrdiff_t>(index), tower);
}

bool TowerLibrary::Remove(const Tower* tower) {
    // IndexOf gives the first match, so a tower listed twice loses its earlier entry and keeps the
    // other.
    const int index = IndexOf(tower);
    if (index < 0) return false;
    configurations.erase(configurations.begin() + index);
    return true;
}

void TowerLibrary::RemoveAt(std::size_t index) {
    CheckIndex(index, configurations.size(), "index");
    configurations.erase(configurations.begin() + static_cast<std::ptrdiff_t>(index));
}

void TowerLibrary::CopyTo(std::vector<Tower*>& array, std::size_t arrayIndex) const {
    // The array is never enlarged: with 5 towers, an array of 4 and arrayIndex 2, the first two
    // towers are written. A start past the end writes nothing.
    for (std::size_t i = 0; i < configurations.size() && arrayIndex + i < array.size(); ++i)
        array[arrayIndex + i] = configurations[i].get();
}

Tower* TowerLibrary::operator[](std::string_view towerName) const {
    // An entry whose tower no longer exists also yields nullptr, so this throws for it although
    // ContainsKey still finds the name.
    Tower* tower = TryGetValue(towerName);
    if (!tower)
        throw engine::KeyNotFoundError("no tower named \"" + std::string(towerName) + "\" in " + name());
    return tower;
}

bool TowerLibrary::ContainsKey(std::string_view towerName) const {
    return m_ConfigurationDictionary.find(towerName) != m_ConfigurationDictionary.end();
}

Tower* TowerLibrary::TryGetValue(std::string_view towerName) const {
    // The map's transparent comparison (std::less<>) lets a string_view be looked up without
    // building a string.
    const auto found = m_ConfigurationDictionary.find(towerName);
    return found == m_ConfigurationDictionary.end() ? nullptr : found->second.get();
}

void TowerLibrary::Set(const std::string& towerName, Tower* tower) {
    m_ConfigurationDictionary[towerName] = tower;
}

void TowerLibrary::Add(const std::string& towerName, Tower* tower) {
    // When the name is taken the existing entry stays as it was; Set is the call that replaces.
    if (!m_ConfigurationDictionary.emplace(towerName, tower).second)
        throw engine::ArgumentError(
            "tower library " + name() + " already has a tower named \"" + towerName + "\"", "towerName");
}

bool TowerLibrary::Remove(std::string_view towerName) {
    const auto found = m_ConfigurationDictionary.find(towerName);
    if (found == m_ConfigurationDictionary.end()) return false;
    m_ConfigurationDictionary.erase(found);
    return true;
}

// Names come out in the map's sorted order, not display order. Values walks the map the same way,
// so equal positions in the two results belong together while the map is unchanged.
std::vector<std::string> TowerLibrary::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [towerName, tower] : m_ConfigurationDictionary)
        keys.push_back(towerName);
    return keys;
}

std::vector<Tower*> TowerLibrary::Values() const {
    std::vector<Tower*> values;
    for (const auto& [towerName, tower] : m_ConfigurationDictionary)
        values.push_back(tower.get());
    return values;
}

void TowerLibrary::CopyTo(std::vector<Entry>& array, std::size_t arrayIndex) const {
    for (std::size_t i = 0; i < configurations.size() && arrayIndex + i < array.size(); ++i) {
        Tower* tower = configurations[i].get();
        // The name is read from the tower itself, so a different key given through Set does not
        // appear here. An empty list entry becomes an empty name with nullptr and keeps its
        // position.
        array[arrayIndex + i] = {tower ? tower->towerName : std::string(), tower};
    }
}

}  // namespace TowerDefense::Towers::Data
