#include "engine/loop/ClassState.h"

#include <utility>

namespace engine {

namespace {
struct Entry {
    std::string owner;
    std::function<void()> reset;
};
// Filled by static initialisers before main and by first uses of class templates; read by every engine.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

ClassState::ClassState(std::string owner, std::function<void()> reset) {
    for (Entry& entry : Entries())
        if (entry.owner == owner) {
            entry.reset = std::move(reset);
            return;
        }
    Entries().push_back({std::move(owner), std::move(reset)});
}

void ClassState::ResetAll() {
    for (const Entry& entry : Entries())
        entry.reset();
}

std::vector<std::string> ClassState::Owners() {
    std::vector<std::string> owners;
    for (const Entry& entry : Entries())
        owners.push_back(entry.owner);
    return owners;
}

}  // namespace engine
