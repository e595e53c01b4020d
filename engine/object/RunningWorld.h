#pragma once
// What the object model needs of the run that gives objects their lifecycle: the lists of components that
// take each kind of repeated step, the queue of first activations, the active scene, and a place where
// destroyed objects wait until the frame is over. The frame loop implements it; the newest world
// begun is the current one until it ends.
#include <cstdint>
#include <memory>

namespace engine {

class Component;
class Object;
class Scene;

class RunningWorld {
public:
    // The repeated steps a component may take; a component that does not override one leaves its list.
    enum StepKind : std::uint8_t { FrameSteps = 0, LateFrameSteps = 1, PhysicsSteps = 2 };
    static constexpr StepKind kStepKinds[] = {FrameSteps, LateFrameSteps, PhysicsSteps};

    RunningWorld(const RunningWorld&) = delete;
    RunningWorld& operator=(const RunningWorld&) = delete;

    // The current world, else nullptr.
    static RunningWorld* TryCurrent() { return s_current; }

    // True while a frame runs.
    virtual bool inFrame() const = 0;
    virtual Scene& activeScene() = 0;
    virtual void JoinSteps(StepKind kind, Component& component) = 0;
    virtual void LeaveSteps(StepKind kind, Component& component) = 0;
    // `component` gets its first activation in the next first-activation pass.
    virtual void QueueFirstActivation(Component& component) = 0;
    // Keeps a destroyed object's memory until the end of the frame, so code still running on it is safe.
    virtual void Bury(std::unique_ptr<Object> object) = 0;

protected:
    RunningWorld() = default;
    ~RunningWorld() = default;
    // Makes this world the current one, remembering the one it replaces.
    void BecomeCurrent() {
        m_previous = s_current;
        s_current = this;
    }
    // Gives the place back to the world that was current before.
    void StopBeingCurrent() { s_current = m_previous; }
    // The world that was current when this one began (nullptr: this is the only one).
    RunningWorld* previous() const { return m_previous; }

private:
    static inline RunningWorld* s_current = nullptr;
    RunningWorld* m_previous = nullptr;
};

}  // namespace engine
