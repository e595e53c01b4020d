#pragma once
// Runs the timed sequences of the components: resumes each one when what it waits for has come.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop/Sequence.h"
#include "engine/object/Ref.h"

namespace engine {

class Component;
class Time;

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time);
    ~SequenceScheduler();

    // Runs `sequence` up to its first wait; returns an empty handle when it finished at once.
    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Component& owner);
    bool Running(SequenceHandle handle) const;
    std::size_t count() const;

    // The frame's sequence phase: resumes sequences whose wait is over.
    void RunDue();
    // The end-of-frame phase: resumes sequences waiting for the end of the frame.
    void RunEndOfFrame();

    // Called by the waits of a running sequence.
    void Suspend(std::coroutine_handle<> resumeAt, Wait wait);

private:
    struct Entry;
    bool Due(const Entry& entry) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Sweep();

    const Time& m_time;
    std::vector<std::unique_ptr<Entry>> m_entries;
    Entry* m_running = nullptr;
    std::uint64_t m_nextId = 1;
    int m_walkDepth = 0;
};

}  // namespace engine
