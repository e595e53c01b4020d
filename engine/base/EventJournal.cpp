#include "engine/base/EventJournal.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<EventRecorder*>& Recorders() {
    static std::vector<EventRecorder*> recorders;
    return recorders;
}
}  // namespace

namespace events {

bool Recording() {
    return !Recorders().empty();
}

void Note(std::string_view name, std::initializer_list<std::string_view> args) {
    for (EventRecorder* recorder : Recorders()) {
        EventRecord& record = recorder->m_records.emplace_back();
        record.name = name;
        record.args.assign(args.begin(), args.end());
    }
}

}  // namespace events

EventRecorder::EventRecorder() {
    Recorders().push_back(this);
}

EventRecorder::~EventRecorder() {
    std::erase(Recorders(), this);
}

std::size_t EventRecorder::Count(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(m_records.begin(), m_records.end(),
                                                  [&](const EventRecord& r) { return r.name == name; }));
}

}  // namespace engine
