#pragma once
// The journal of what happened in a run, by the names the game gives its events ("levelCompleted",
// "GameStateChanged" with its states, "played" with a clip), for scripts and tests that check what the game
// did and in which order. Nothing is kept unless a recorder listens, so a run without one pays one check
// per event.
#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct EventRecord {
    std::string name;
    // The event's arguments as text, in the order the event passes them.
    std::vector<std::string> args;
};

namespace events {
// Whether some recorder listens; callers may skip working out arguments when none does.
bool Recording();
// Notes the event `name` with its arguments for every recorder.
void Note(std::string_view name, std::initializer_list<std::string_view> args = {});
}  // namespace events

// Records every event noted while it lives. Recorders nest; each sees every event. A recorder may keep
// only the newest records (SetLimit); its counts still cover every event since construction.
class EventRecorder {
public:
    EventRecorder();
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    // The records kept, oldest first: record number dropped() + i of the recorder is records()[i].
    const std::deque<EventRecord>& records() const { return m_records; }
    // Events of `name` since construction, and of `name` with `firstArgument` first, kept or not.
    std::size_t Count(std::string_view name) const;
    std::size_t Count(std::string_view name, std::string_view firstArgument) const;

    // Keeps at most `records` records, dropping the oldest beyond them (and from then on). 0: no limit.
    void SetLimit(std::size_t records);
    // Drops the oldest `count` kept records.
    void DropOldest(std::size_t count);
    std::size_t dropped() const { return m_dropped; }

private:
    friend void events::Note(std::string_view, std::initializer_list<std::string_view>);
    void Add(std::string_view name, std::initializer_list<std::string_view> args);

    std::deque<EventRecord> m_records;
    std::size_t m_limit = 0;
    std::size_t m_dropped = 0;
    // By name, and by name and first argument ("played" by clip): few distinct keys, however long the run.
    std::map<std::string, std::size_t, std::less<>> m_counts;
    std::map<std::pair<std::string, std::string>, std::size_t, std::less<>> m_countsByFirstArgument;
};

}  // namespace engine
