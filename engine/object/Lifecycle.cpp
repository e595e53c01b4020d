/*
 * Moves components through creation, enabling, first activation, disabling and destruction. Flags
 * on each component record how far it has got, and they are set before the step they describe
 * runs, because steps may call back into this code. Activation and deactivation go through an
 * object's components in list order, then its children. Steps run under Guard, so an exception is
 * logged and the walk goes on. Destroying an object runs the destruction steps of its whole tree
 * before ending any life token there, and hands over the memory last.
 */
#include "engine/object/Lifecycle.h"

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// A copy of a list an activation or deactivation walks, since the steps it runs may change the list. The
// copies of nested walks share one buffer per thread (each takes the part after its parent's and gives it
// back at its end), so walks that repeat what earlier ones did allocate nothing.
template <typename T>
class Snapshot {
public:
    // Appends to the thread's buffer and remembers the part taken: if an outer walk of 3 items
    // holds places 0 to 2, a nested walk of 2 gets places 3 and 4.
    template <typename List>
    explicit Snapshot(const List& list) : m_begin(Buffer().size()) {
        for (const auto& item : list)
            Buffer().push_back(item.get());
        m_end = Buffer().size();
    }
    // Cutting back to this walk's start works because nested walks end before their parent does.
    ~Snapshot() { Buffer().resize(m_begin); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // By index: a nested walk may grow the buffer and move it.
    template <typename F>
    void ForEach(F&& visit) const {
        for (std::size_t i = m_begin; i < m_end; ++i)
            if (!visit(Buffer()[i])) return;
    }

private:
    static std::vector<T*>& Buffer() {
        thread_local std::vector<T*> buffer;
        return buffer;
    }
    std::size_t m_begin;
    std::size_t m_end;
};

// Also called for a component that has joined no list yet, such as one disabled before its first
// activation, so Remove has to accept that.
void RemoveFromLists(Engine& engine, Component& component) {
    for (auto kind : {StepList::Frame, StepList::LateFrame, StepList::Physics})
        engine.stepList(kind).Remove(component);
}
}  // namespace

bool Lifecycle::Running(const SceneObject& object) {
    const Scene* scene = object.scene();
    return scene && scene->running() && Engine::TryCurrent();
}

void Lifecycle::ReportFailure(Component& component, std::string_view step, const char* what) {
    log::Error("{} in {} of {} on '{}'", what, step, component.TypeName(), component.name());
}

void Lifecycle::Activate(SceneObject& object) {
    if (object.destroyed() || !object.activeInHierarchy()) return;
    bool stillActive = true;
    Snapshot<Component>(object.components()).ForEach([&](Component* c) {
        // Checked before each component, since an earlier one's step may have deactivated or
        // destroyed the object. The rest then wait for a later activation.
        stillActive = !object.destroyed() && object.activeInHierarchy();
        if (stillActive && c->alive() && !c->m_destroyed) ActivateComponent(*c);
        return stillActive;
    });
    if (!stillActive) return;
    Snapshot<SceneObject>(object.children()).ForEach([&](SceneObject* child) {
        // An earlier step may have moved the child to another parent since the copy was taken.
        if (child->parent() == &object && child->activeSelf()) Activate(*child);
        return true;
    });
}

void Lifecycle::ActivateComponent(Component& c) {
    if (!c.m_created) {
        c.m_created = true;
        Guard(c, "creation step", [&] { c.CreationStep(); });
    }
    // The creation step may have destroyed the component or deactivated its object. A disabled
    // component still gets its creation step, but its enable step waits until it is enabled.
    if (c.m_destroyed || !c.sceneObject().activeInHierarchy()) return;
    if (c.m_enabled && !c.m_enableStepDone) EnableComponent(c);
}

void Lifecycle::EnableComponent(Component& c) {
    // Set first, so that when an enable step disables its own component, EnabledChanged sees it as
    // enabled and runs the disable step.
    c.m_enableStepDone = true;
    Guard(c, "enable step", [&] { c.EnableStep(); });
    if (!c.m_enableStepDone) return;  // disabled again by its own enable step
    Engine& engine = Engine::Current();
    if (c.m_started) {
        for (auto kind : {StepList::Frame, StepList::LateFrame, StepList::Physics})
            engine.stepList(kind).Add(c);
    } else if (!c.m_startQueued) {
        // Keeps a component from being queued twice when it is enabled, disabled and enabled again
        // before its first activation.
        c.m_startQueued = true;
        engine.QueueFirstActivation(c);
    }
}

void Lifecycle::DisableComponent(Component& c) {
    c.m_enableStepDone = false;
    // Done before the step, so that a disable step that enables the component again does not lose
    // the list places it just gained.
    RemoveFromLists(Engine::Current(), c);
    Guard(c, "disable step", [&] { c.DisableStep(); });
}

void Lifecycle::Start(Component& c) {
    c.m_startQueued = false;
    if (c.m_started || c.m_destroyed || !c.m_enableStepDone) return;  // queued again when next enabled
    c.m_started = true;
    Guard(c, "first activation", [&] { c.FirstActivation(); });
    // The first activation may have disabled or destroyed the component, which must then stay off
    // the lists.
    if (!c.m_enableStepDone || c.m_destroyed) return;
    Engine& engine = Engine::Current();
    for (auto kind : {StepList::Frame, StepList::LateFrame, StepList::Physics})
        engine.stepList(kind).Add(c);
}

void Lifecycle::Deactivate(SceneObject& object) {
    Engine& engine = Engine::Current();
    Snapshot<Component>(object.components()).ForEach([&](Component* c) {
        if (!c->alive()) return true;
        if (c->m_enableStepDone) DisableComponent(*c);
        // Comes after the disable step, so sequences started by that step end too.
        engine.sequences().StopAll(*c);
        return true;
    });
    Snapshot<SceneObject>(object.children()).ForEach([&](SceneObject* child) {
        if (child->activeSelf()) Deactivate(*child);
        return true;
    });
}

void Lifecycle::ComponentAdded(Component& c) {
    if (Running(c.sceneObject()) && c.sceneObject().activeInHierarchy()) ActivateComponent(c);
}

void Lifecycle::EnabledChanged(Component& c) {
    // For a component not yet created, or on an inactive object, the stored flag is enough:
    // ActivateComponent reads it when the object becomes active.
    if (!c.m_created || c.m_destroyed || !Running(c.sceneObject()) || !c.sceneObject().activeInHierarchy())
        return;
    if (c.m_enabled && !c.m_enableStepDone)
        EnableComponent(c);
    else if (!c.m_enabled && c.m_enableStepDone)
        DisableComponent(c);
}

void Lifecycle::RunDestructionSteps(SceneObject& object) {
    object.m_destroyed = true;
    Snapshot<Component>(object.components()).ForEach([&](Component* c) {
        // An earlier destruction step may have destroyed this component on its own already.
        if (c->m_destroyed) return true;
        c->m_destroyed = true;
        if (c->m_created) Guard(*c, "destruction step", [&] { c->DestructionStep(); });
        return true;
    });
    Snapshot<SceneObject>(object.children()).ForEach([&](SceneObject* child) {
        RunDestructionSteps(*child);
        return true;
    });
}

void Lifecycle::Finish(Component& c) {
    // Objects can be destroyed with no engine current; then ending the life token is all there is
    // to do.
    if (Engine* engine = Engine::TryCurrent()) {
        RemoveFromLists(*engine, c);
        engine->sequences().StopAll(c);
        engine->delayedCalls().CancelAll(c);
    }
    c.EndLife();
}

// Kept apart from RunDestructionSteps so that, while those steps run, Refs between members of the
// tree still read their targets. It runs no lifecycle steps, so it walks the lists without a copy.
void Lifecycle::EndLives(SceneObject& object) {
    for (const auto& c : object.components())
        Finish(*c);
    for (const auto& child : object.children())
        EndLives(*child);
    object.EndLife();
}

void Lifecycle::DestroyNow(SceneObject& object) {
    if (object.destroyed()) return;
    const bool running = Running(object);
    if (running && object.activeInHierarchy()) Deactivate(object);
    RunDestructionSteps(object);
    EndLives(object);
    std::unique_ptr<SceneObject> owned = object.Detach();
    // With no engine, the object is deleted when this function returns.
    if (Engine* engine = Engine::TryCurrent(); engine && owned) engine->Bury(std::move(owned));
}

void Lifecycle::DestroyNow(Component& c) {
    if (c.m_destroyed) return;
    if (c.m_enableStepDone) DisableComponent(c);
    c.m_destroyed = true;
    if (c.m_created) Guard(c, "destruction step", [&] { c.DestructionStep(); });
    Finish(c);
    SceneObject& object = c.sceneObject();
    auto& list = object.m_components;
    // Searched for after the steps have run, since they may have changed the list.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != &c) continue;
        // Moved out first, so that erasing the entry does not delete the component.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        if (Engine* engine = Engine::TryCurrent()) engine->Bury(std::move(owned));
        return;
    }
}

void Lifecycle::TriggerEnter(Component& component, Collider& other) {
    Guard(component, "trigger enter step", [&] { component.TriggerEnterStep(other); });
}

void Lifecycle::TriggerExit(Component& component, Collider& other) {
    Guard(component, "trigger exit step", [&] { component.TriggerExitStep(other); });
}

void Lifecycle::CollisionEnter(Component& component, const Collision& collision) {
    Guard(component, "collision enter step", [&] { component.CollisionEnterStep(collision); });
}

}  // namespace engine
