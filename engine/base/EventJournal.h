#pragma once
// The journal of what happened in a run, by the names the game gives its events ("levelCompleted",
// "GameStateChanged" with its states, "played" with a clip), for scripts and tests that check what the game
// did and in which order. Nothing is kept unless a recorder listens, so a run without one pays one check
// per event.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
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

// Records every event noted while it lives. Recorders nest; each sees every event.
class EventRecorder {
public:
    EventRecorder();
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const std::vector<EventRecord>& records() const { return m_records; }
    // Records of `name` since construction.
    std::size_t Count(std::string_view name) const;

private:
    friend void events::Note(std::string_view, std::initializer_list<std::string_view>);
    std::vector<EventRecord> m_records;
};

}  // namespace engine
