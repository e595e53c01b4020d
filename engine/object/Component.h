#pragma once
// A component: behaviour attached to a scene object. The frame loop calls its lifecycle steps in this order:
// creation step (once, when its object is first active in the hierarchy), enable step (after creation and
// whenever it becomes enabled on an active object), first activation (once, before its first per-frame
// step), per-frame and late per-frame steps, physics steps (fixed rate), trigger and collision steps (after
// each physics simulation), disable step, destruction step (once, only if the creation step ran).
// A subclass step that extends its base step calls the base step first.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/object/SmallObjectPool.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;
class Collider;
struct Collision;
class Sequence;
class SequenceHandle;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Components live in the small-object pool (see SmallObjectPool.h); the virtual destructor makes the
    // sized delete receive the most-derived size.
    static void* operator new(std::size_t size) { return SmallObjectPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) { SmallObjectPool::Free(memory, size); }

    SceneObject& sceneObject() const { return *m_object; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool activeAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Timed sequences owned by this component; they end when it is destroyed or its object becomes
    // inactive. Starting runs the sequence at once up to its first wait. [Limit: object active]
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

    // Delayed calls by name, in scaled game time: `action` runs once `delay` seconds from now (then every
    // `repeatRate` seconds when that is > 0), until cancelled by name or this component is destroyed.
    void CallLater(std::string_view callName, float delay, std::function<void()> action,
                   float repeatRate = 0);
    void CancelCall(std::string_view callName);
    void CancelAllCalls();
    bool IsCallPending(std::string_view callName) const;

    std::string ToString() const override;
    // Registered type name when known, else the C++ type name.
    std::string TypeName() const;

protected:
    virtual void CreationStep() {}
    virtual void EnableStep() {}
    virtual void DisableStep() {}
    virtual void FirstActivation() {}
    // The base versions of these three take the component off the step's list the first time they run,
    // so components that do not override them cost nothing per frame. Never call them from an override.
    virtual void FrameStep();
    virtual void LateFrameStep();
    virtual void PhysicsStep();
    virtual void TriggerEnterStep(Collider& /*other*/) {}
    virtual void TriggerExitStep(Collider& /*other*/) {}
    virtual void CollisionEnterStep(const Collision& /*collision*/) {}
    virtual void DestructionStep() {}

private:
    // The lifecycle rules are the one place that reads and sets this state.
    friend class Lifecycle;

    // A base repeated step ran, so the component does not override it: it leaves that step's list for good.
    void LeaveUnusedSteps(std::uint8_t kind);

    SceneObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_created = false;         // creation step ran
    bool m_enableStepDone = false;  // enable step ran and no disable step since
    bool m_started = false;         // first activation ran
    bool m_startQueued = false;
    bool m_destroyed = false;
    bool m_destroyQueued = false;
    std::int32_t m_listIndex[3] = {-1, -1, -1};  // places in the frame, late-frame and physics lists
    std::uint8_t m_emptySteps = 0;               // steps found not overridden
};

}  // namespace engine

// Components reach their object's other components, so the object type comes with this header.
#include "engine/object/SceneObject.h"
