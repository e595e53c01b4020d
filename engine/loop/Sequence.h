#pragma once
// Timed sequences: work spread over frames, written as C++20 coroutines returning Sequence.
//
//   engine::Sequence Blink(Light& light) {
//       light.SetOn(true);
//       co_await engine::WaitSeconds(0.5f);   // scaled game time: frozen while the time scale is 0
//       light.SetOn(false);
//   }
//   component.StartSequence(Blink(light));
//
// A sequence may await another sequence (it runs as a child) and the waits below. It belongs to the
// component that started it and ends with it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Sequence {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Sequence() { Destroy(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    std::coroutine_handle<promise_type> handle() const { return m_handle; }

    // Awaiting a sequence runs it as a child; its exception travels to the parent.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        m_handle.promise().continuation = parent;
        return m_handle;
    }
    void await_resume() {
        if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
    }

private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    void Destroy() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    std::coroutine_handle<promise_type> m_handle;
};

// What a suspended sequence waits for.
struct Wait {
    enum class Kind { NextFrame, Seconds, UnscaledSeconds, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

namespace detail {
// Records what the running sequence waits for and where it resumes. Awaiting a wait outside a running
// sequence is a programming error (std::logic_error).
void SuspendRunningSequence(std::coroutine_handle<> resumeAt, Wait wait);

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { SuspendRunningSequence(h, std::move(wait)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of scaled game time (nothing passes while the time scale is 0).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {{Wait::Kind::Seconds, seconds, {}}};
}
// Waits `seconds` of real time, whatever the time scale.
inline detail::WaitAwaiter WaitUnscaledSeconds(double seconds) {
    return {{Wait::Kind::UnscaledSeconds, seconds, {}}};
}
inline detail::WaitAwaiter WaitNextFrame() {
    return {{Wait::Kind::NextFrame, 0, {}}};
}
// Resumes at the end of the current frame, after drawing and before end-of-frame destructions.
inline detail::WaitAwaiter WaitEndOfFrame() {
    return {{Wait::Kind::EndOfFrame, 0, {}}};
}
// Resumes in the first frame in which `condition` holds (checked once a frame).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{Wait::Kind::Until, 0, std::move(condition)}};
}

// Names a started sequence so that it can be stopped; stale handles are harmless.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::uint64_t id) : m_id(id) {}
    std::uint64_t id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }

private:
    std::uint64_t m_id = 0;
};

}  // namespace engine
