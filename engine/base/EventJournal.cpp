/*
 * Passes each noted event to every living recorder through one shared list, which recorders join
 * on construction and leave on destruction. A recorder stores the event and raises its counts
 * before it trims to its limit, so dropping records never lowers a count.
 */
#include "engine/base/EventJournal.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<EventRecorder*>& Recorders() {
    // Created on first use, so a recorder built during static initialisation already finds the
    // list.
    static std::vector<EventRecorder*> recorders;
    return recorders;
}
}  // namespace

namespace events {

bool Recording() {
    return !Recorders().empty();
}

void Note(std::string_view name, std::initializer_list<std::string_view> args) {
    for (EventRecorder* recorder : Recorders())
        recorder->Add(name, args);
}

}  // namespace events

EventRecorder::EventRecorder() {
    Recorders().push_back(this);
}

EventRecorder::~EventRecorder() {
    std::erase(Recorders(), this);
}

void EventRecorder::Add(std::string_view name, std::initializer_list<std::string_view> args) {
    EventRecord& record = m_records.emplace_back();
    record.name = name;
    record.args.assign(args.begin(), args.end());
    // Looks up by view, so a string is made only for a name not seen before.
    if (auto it = m_counts.find(name); it != m_counts.end())
        ++it->second;
    else
        m_counts.emplace(std::string(name), 1);
    if (args.size() != 0) ++m_countsByFirstArgument[{record.name, record.args.front()}];
    if (m_limit != 0 && m_records.size() > m_limit) DropOldest(m_records.size() - m_limit);
}

std::size_t EventRecorder::Count(std::string_view name) const {
    const auto it = m_counts.find(name);
    return it == m_counts.end() ? 0 : it->second;
}

std::size_t EventRecorder::Count(std::string_view name, std::string_view firstArgument) const {
    const auto it = m_countsByFirstArgument.find(std::pair<std::string, std::string>(name, firstArgument));
    return it == m_countsByFirstArgument.end() ? 0 : it->second;
}

void EventRecorder::SetLimit(std::size_t records) {
    m_limit = records;
    if (m_limit != 0 && m_records.size() > m_limit) DropOldest(m_records.size() - m_limit);
}

void EventRecorder::DropOldest(std::size_t count) {
    // Asking to drop 8 of 5 records removes 5 and adds 5 to m_dropped, which keeps record
    // numbering right.
    count = std::min(count, m_records.size());
    m_records.erase(m_records.begin(), m_records.begin() + static_cast<std::ptrdiff_t>(count));
    m_dropped += count;
}

}  // namespace engine
