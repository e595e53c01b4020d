#pragma once
// The rules of the component lifecycle, applied as objects are activated, deactivated, enabled, disabled
// and destroyed. Internal to the engine: game code uses SceneObject, Component and the Engine.
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include "engine/object/RunningWorld.h"

namespace engine {

class Collider;
class Component;
class SceneObject;
struct Collision;

class Lifecycle {
public:
    // `object` just became active in the hierarchy of a running scene.
    static void Activate(SceneObject& object);
    // `object` was active in the hierarchy of a running scene and no longer is.
    static void Deactivate(SceneObject& object);
    // `component` joins `object` (the last of its components) and gets its lifecycle if the object runs.
    static Component& AddComponent(SceneObject& object, std::unique_ptr<Component> component);
    static void EnabledChanged(Component& component);
    static void DestroyNow(SceneObject& object);
    static void DestroyNow(Component& component);
    // Runs first activation of a queued component if it is still active and enabled.
    static void Start(Component& component);
    // Calls one step of a component; an exception is logged with the component's type and object name.
    template <typename F>
    static void Guard(Component& component, std::string_view step, F&& call);
    static void ReportFailure(Component& component, std::string_view step, const char* what);

    static bool Running(const SceneObject& object);

    // The repeated steps the frame loop walks, each guarded as above.
    static void FrameStep(Component& component);
    static void LateFrameStep(Component& component);
    static void PhysicsStep(Component& component);
    // Marks a destruction for the end of the frame; false when it is already marked or was destroyed.
    static bool QueueDestruction(SceneObject& object);
    static bool QueueDestruction(Component& component);
    // A step list's place of `component` (-1: not in it), and whether the component is known not to take
    // that step.
    static std::int32_t& StepListPlace(Component& component, RunningWorld::StepKind kind);
    static bool SkipsStep(const Component& component, RunningWorld::StepKind kind);

    // The contact steps a physics world hands out after its simulation, each guarded as above.
    static void TriggerEnter(Component& component, Collider& other);
    static void TriggerExit(Component& component, Collider& other);
    static void CollisionEnter(Component& component, const Collision& collision);

private:
    static void ActivateComponent(Component& component);
    static void EnableComponent(Component& component);
    static void DisableComponent(Component& component);
    static void RunDestructionSteps(SceneObject& object);
    static void EndLives(SceneObject& object);
    static void Finish(Component& component);
};

template <typename F>
void Lifecycle::Guard(Component& component, std::string_view step, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        ReportFailure(component, step, e.what());
    } catch (...) {
        ReportFailure(component, step, "unknown exception");
    }
}

}  // namespace engine
