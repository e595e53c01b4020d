#pragma once
// The named phases of one frame and the hooks subsystems register into them. The order of the phases is
// the order of FramePhase below, and nowhere else: a frame runs Input, then FixedStep and Simulation once
// per fixed step that is due (none while the time scale is 0), then every later phase once.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

enum class FramePhase : std::uint8_t {
    Input,            // sampling the player's input, pointer events
    FixedStep,        // per fixed step: the physics steps of components
    Simulation,       // per fixed step, after FixedStep: the physics simulation, then trigger/collision steps
    Navigation,       // the crowd update of navigation agents
    FirstActivation,  // first activations of components created since the last frame
    PerFrame,         // per-frame steps
    SequencesAndDelayedCalls,
    LatePerFrame,  // late per-frame steps
    Draw,          // drawing the world and the canvases (window and screenshots only)
    EndOfFrame,    // end-of-frame sequences, destructions, completion of a scene load
};

inline constexpr std::array kFramePhaseOrder = {FramePhase::Input,
                                                FramePhase::FixedStep,
                                                FramePhase::Simulation,
                                                FramePhase::Navigation,
                                                FramePhase::FirstActivation,
                                                FramePhase::PerFrame,
                                                FramePhase::SequencesAndDelayedCalls,
                                                FramePhase::LatePerFrame,
                                                FramePhase::Draw,
                                                FramePhase::EndOfFrame};
inline constexpr std::size_t kFramePhaseCount = kFramePhaseOrder.size();

// "Input", "FixedStep", ... for logs and tests.
std::string_view FramePhaseName(FramePhase phase);

class FramePhases;

// Keeps a hook registered; destroying or resetting it removes the hook. Safe to outlive the phases.
class FrameHookHandle {
public:
    FrameHookHandle() = default;
    FrameHookHandle(std::weak_ptr<FramePhases> phases, std::uint64_t id)
        : m_phases(std::move(phases)), m_id(id) {}
    FrameHookHandle(FrameHookHandle&& other) noexcept { *this = std::move(other); }
    FrameHookHandle& operator=(FrameHookHandle&& other) noexcept;
    FrameHookHandle(const FrameHookHandle&) = delete;
    FrameHookHandle& operator=(const FrameHookHandle&) = delete;
    ~FrameHookHandle() { Reset(); }

    void Reset();
    bool active() const;

private:
    std::weak_ptr<FramePhases> m_phases;
    std::uint64_t m_id = 0;
};

// The hooks of every phase, run in the order they were added. A hook added while its phase runs waits for
// the next run of the phase; a hook removed while its phase runs is skipped.
class FramePhases : public std::enable_shared_from_this<FramePhases> {
public:
    [[nodiscard]] FrameHookHandle Add(FramePhase phase, std::function<void()> hook);
    void Run(FramePhase phase);
    bool Contains(std::uint64_t id) const;
    void Remove(std::uint64_t id);

private:
    struct Hook {
        std::uint64_t id = 0;
        std::function<void()> call;
    };
    // A deque: adding a hook while another runs must not move the running one.
    std::array<std::deque<Hook>, kFramePhaseCount> m_hooks;
    std::array<bool, kFramePhaseCount> m_holes{};
    std::uint64_t m_nextId = 1;
};

}  // namespace engine
