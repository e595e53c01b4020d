/*
 * Answers lookups in a level list by position, id or scene. Id lookups go through a map of
 * pointers into `levels`, built at load and rebuilt on use when the vector's address or size
 * differs from what it was built from. Position and scene lookups read the vector directly and
 * never touch the map. The mutators share one helper that throws.
 */
#include "game/data/LevelList.h"

#include "engine/base/Errors.h"
#include "engine/reflect/TypeRegistry.h"

namespace Core::Game {
namespace {

// Statics in one source file initialise top to bottom, so the item type is registered before the
// list whose field holds it.
const auto itemRegistration = engine::reflect::Register<LevelItem>("Core::Game::LevelItem")
                                  .Field("id", &LevelItem::id)
                                  .Field("name", &LevelItem::name)
                                  .Field("description", &LevelItem::description)
                                  .Field("sceneName", &LevelItem::sceneName)
                                  .Field("MinReward", &LevelItem::MinReward)
                                  .Field("MaxReward", &LevelItem::MaxReward);
const auto registration =
    engine::reflect::Register<LevelList>("Core::Game::LevelList").Field("levels", &LevelList::levels);

// Being [[noreturn]] lets the mutators, which are declared so themselves, consist of this call
// alone.
[[noreturn]] void ReadOnly() {
    throw engine::NotSupportedError("Level List is read only");
}

}  // namespace

void LevelList::OnAfterLoad() {
    Build();
}

void LevelList::Build() const {
    m_LevelDictionary.clear();
    // Stays null until the loop succeeds: after a repeated id has thrown, the next id lookup
    // builds and throws again instead of answering from an empty map.
    m_builtFor = nullptr;
    for (const LevelItem& level : levels) {
        if (!m_LevelDictionary.emplace(level.id, &level).second) {
            m_LevelDictionary.clear();
            throw engine::ArgumentError(
                "level list " + name() + " has more than one level with id \"" + level.id + "\"", "levels");
        }
    }
    m_builtFor = levels.data();
    m_builtCount = levels.size();
}

const std::map<std::string, const LevelItem*, std::less<>>& LevelList::Dictionary() const {
    // A copied or regrown vector has another address, so pointers into the old storage are
    // replaced before they are used.
    if (m_builtFor != levels.data() || m_builtCount != levels.size()) Build();
    return m_LevelDictionary;
}

const LevelItem& LevelList::operator[](std::size_t index) const {
    // The index is unsigned, so a negative int passed in becomes a huge value and fails here too.
    if (index >= levels.size())
        throw engine::ArgumentOutOfRangeError(
            "level " + std::to_string(index) + " of a list of " + std::to_string(levels.size()), "index");
    return levels[index];
}

int LevelList::IndexOf(const LevelItem* entry) const {
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (&levels[i] == entry) return static_cast<int>(i);
    return -1;
}

const LevelItem& LevelList::operator[](std::string_view id) const {
    const LevelItem* level = TryGetValue(id);
    if (!level)
        throw engine::KeyNotFoundError("The given key '" + std::string(id) +
                                       "' was not present in level list " + name());
    return *level;
}

bool LevelList::ContainsKey(std::string_view id) const {
    return TryGetValue(id) != nullptr;
}

const LevelItem* LevelList::TryGetValue(std::string_view id) const {
    const auto& map = Dictionary();
    // The map's std::less<> compares a string_view with the keys directly, so no temporary string
    // is made.
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

std::vector<std::string> LevelList::Keys() const {
    Dictionary();  // a list with repeated ids has no keys: building the map throws
    std::vector<std::string> keys;
    // Read from the vector because the map sorts ids as text: "1", "2", "10" would come out as
    // "1", "10", "2".
    for (const LevelItem& level : levels)
        keys.push_back(level.id);
    return keys;
}

const LevelItem* LevelList::GetLevelByScene(std::string_view scene) const {
    for (const LevelItem& level : levels)
        if (level.sceneName == scene) return &level;
    return nullptr;
}

void LevelList::Add(const LevelItem&) {
    ReadOnly();
}
void LevelList::Add(const std::string&, const LevelItem&) {
    ReadOnly();
}
void LevelList::Insert(std::size_t, const LevelItem&) {
    ReadOnly();
}
void LevelList::SetAt(std::size_t, const LevelItem&) {
    ReadOnly();
}
void LevelList::Set(const std::string&, const LevelItem&) {
    ReadOnly();
}
void LevelList::RemoveAt(std::size_t) {
    ReadOnly();
}
void LevelList::Remove(const LevelItem*) {
    ReadOnly();
}
void LevelList::Remove(std::string_view) {
    ReadOnly();
}
void LevelList::Clear() {
    ReadOnly();
}

}  // namespace Core::Game
