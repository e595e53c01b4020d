/*
 * Keeps one heap-held entry per started coroutine and drives it from wait to wait. Start runs the
 * body at once; inside that run a wait calls Suspend, which writes itself into the entry m_running
 * points at, and RunDue or RunEndOfFrame later hands the entry back to Resume. Finish destroys the
 * coroutine but leaves the entry in the list. Sweep erases such entries once no walk and no
 * sequence is active, which keeps references held further up the call stack valid.
 */
#include "engine/loop/SequenceScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/object/Component.h"
#include "engine/object/Lifecycle.h"

namespace engine {

namespace {
// Game time advances in float frame steps; a wait that is due within this margin counts as due.
constexpr double kTimeSlack = 1e-5;
}  // namespace

struct SequenceScheduler::Entry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    // The walks and Resume test this before they touch owner, which may already be gone.
    std::weak_ptr<char> ownerLife;
    Sequence root;
    // The innermost suspended coroutine: a child's handle when root is awaiting another sequence.
    std::coroutine_handle<> resumeAt;
    Wait wait;
    std::uint64_t waitFrame = 0;
    // On the scaled or the unscaled clock, depending on the kind of wait; 0 for waits that are not
    // timed.
    double target = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

namespace detail {
void SuspendRunningSequence(std::coroutine_handle<> resumeAt, Wait wait) {
    Engine::Current().sequences().Suspend(resumeAt, std::move(wait));
}
}  // namespace detail

SequenceScheduler::SequenceScheduler(const Time& time) : m_time(time) {}

SequenceScheduler::~SequenceScheduler() {
    for (auto& entry : m_entries)
        entry->root = Sequence{};
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.valid() || sequence.done()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->owner = &owner;
    entry->ownerLife = owner.lifeToken();
    entry->resumeAt = sequence.handle();
    entry->root = std::move(sequence);
    // Entries live behind unique_ptr, so this reference survives a reallocation of the list when
    // the body starts further sequences during Resume.
    Entry& ref = *entry;
    m_entries.push_back(std::move(entry));
    const std::uint64_t id = ref.id;
    Resume(ref);
    return ref.finished ? SequenceHandle{} : SequenceHandle{id};
}

void SequenceScheduler::Suspend(std::coroutine_handle<> resumeAt, Wait wait) {
    if (!m_running) throw std::logic_error("a wait was awaited outside a running sequence");
    Entry& e = *m_running;
    e.resumeAt = resumeAt;
    e.waitFrame = m_time.frameCount();
    switch (wait.kind) {
        case Wait::Kind::Seconds:
            // A 0.5 s wait made at time 2.0 gets the target 2.5; while the scaled clock stands
            // still, the target simply stays out of reach.
            e.target = m_time.time() + wait.seconds;
            break;
        case Wait::Kind::UnscaledSeconds:
            e.target = m_time.unscaledTime() + wait.seconds;
            break;
        default:
            e.target = 0;
            break;
    }
    e.wait = std::move(wait);
}

// An empty handle has id 0 and matches nothing, since ids start at 1.
void SequenceScheduler::Stop(SequenceHandle handle) {
    for (auto& entry : m_entries)
        if (entry->id == handle.id() && !entry->finished) Finish(*entry);
}

void SequenceScheduler::StopAll(const Component& owner) {
    for (auto& entry : m_entries)
        if (entry->owner == &owner && !entry->finished) Finish(*entry);
}

// A sequence that stopped itself still executes up to its next wait, yet already counts as ended
// here.
bool SequenceScheduler::Running(SequenceHandle handle) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) {
        return e->id == handle.id() && !e->finished && !e->stopRequested;
    });
}

std::size_t SequenceScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(
        m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->finished && !e->stopRequested; }));
}

bool SequenceScheduler::Due(const Entry& e) const {
    switch (e.wait.kind) {
        case Wait::Kind::NextFrame:
            return m_time.frameCount() > e.waitFrame;
        case Wait::Kind::Seconds:
            return m_time.time() + kTimeSlack >= e.target;
        case Wait::Kind::UnscaledSeconds:
            return m_time.unscaledTime() + kTimeSlack >= e.target;
        case Wait::Kind::Until:
            return !e.wait.condition || e.wait.condition();
        case Wait::Kind::EndOfFrame:
            return false;
    }
    return false;
}

void SequenceScheduler::RunDue() {
    ++m_walkDepth;
    // Counted up front: a sequence started during the walk has already run to its first wait and
    // is left for the next walk. Indexing, unlike iterators, survives the list growing meanwhile.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *m_entries[i];
        if (e.finished || e.running || e.wait.kind == Wait::Kind::EndOfFrame) continue;
        if (e.ownerLife.expired()) {
            Finish(e);
            continue;
        }
        bool due = false;
        try {
            due = Due(e);
        } catch (const std::exception& ex) {
            Lifecycle::ReportFailure(*e.owner, "sequence condition", ex.what());
            Finish(e);
            continue;
        }
        if (due) Resume(e);
    }
    --m_walkDepth;
    Sweep();
}

void SequenceScheduler::RunEndOfFrame() {
    ++m_walkDepth;
    // Waits for the end of the frame made during this phase resume at the end of the next frame.
    const std::uint64_t frame = m_time.frameCount();
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *m_entries[i];
        if (e.finished || e.running || e.wait.kind != Wait::Kind::EndOfFrame) continue;
        if (e.ownerLife.expired()) {
            Finish(e);
            continue;
        }
        if (e.waitFrame <= frame) Resume(e);
    }
    --m_walkDepth;
    Sweep();
}

void SequenceScheduler::Resume(Entry& e) {
    // Start may be called from inside a sequence, so runs nest; the outer entry must be current
    // again before its coroutine makes its next wait.
    Entry* previous = m_running;
    m_running = &e;
    e.running = true;
    const std::coroutine_handle<> at = std::exchange(e.resumeAt, {});
    // A wait made now must not be mistaken for the one that just ended.
    e.wait = Wait{Wait::Kind::EndOfFrame, 0, {}};
    // RunEndOfFrame never finds this value due, so a coroutine that suspends without calling
    // Suspend is not resumed with an empty handle.
    e.waitFrame = UINT64_MAX;
    at.resume();
    e.running = false;
    m_running = previous;

    // A stop asked for during the run is carried out here, now that the coroutine is suspended and
    // can be destroyed.
    if (e.stopRequested) {
        Finish(e);
        return;
    }
    if (e.root.done()) {
        const std::exception_ptr error = e.root.handle().promise().error;
        if (error && !e.ownerLife.expired()) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                Lifecycle::ReportFailure(*e.owner, "sequence", ex.what());
            } catch (...) {
                Lifecycle::ReportFailure(*e.owner, "sequence", "unknown exception");
            }
        }
        Finish(e);
    }
}

void SequenceScheduler::Finish(Entry& e) {
    if (e.running) {
        e.stopRequested = true;  // the frame cannot be destroyed while it runs; Resume finishes it
        return;
    }
    // Set before the coroutine is destroyed: a local's destructor that calls Stop or StopAll then
    // skips this entry instead of destroying it twice.
    e.finished = true;
    e.root = Sequence{};
}

void SequenceScheduler::Sweep() {
    if (m_walkDepth > 0 || m_running) return;
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->finished; }),
        m_entries.end());
}

}  // namespace engine
