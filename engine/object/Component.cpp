/*
 * Answers a component's questions about its object from that object, passes changes of its enabled
 * flag to Lifecycle, and takes it off the list of a repeated step whose base version ran.
 */
#include "engine/object/Component.h"

#include "engine/object/Lifecycle.h"
#include "engine/object/RunningWorld.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return m_object->transform();
}
const std::string& Component::name() const {
    return m_object->name();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    // Stored first, since Lifecycle reads the flag to choose between enabling and disabling.
    m_enabled = enabled;
    Lifecycle::EnabledChanged(*this);
}

bool Component::activeAndEnabled() const {
    return m_enabled && !m_destroyed && m_object && m_object->activeInHierarchy();
}

std::string Component::ToString() const {
    return name() + " (" + TypeName() + ")";
}

void Component::LeaveUnusedSteps(std::uint8_t kind) {
    // One bit per kind, kept even when no world is current: PhysicsSteps (2) sets the value 4.
    m_emptySteps |= 1u << kind;
    if (RunningWorld* world = RunningWorld::TryCurrent())
        world->LeaveSteps(static_cast<RunningWorld::StepKind>(kind), *this);
}

void Component::FrameStep() {
    LeaveUnusedSteps(RunningWorld::FrameSteps);
}

void Component::LateFrameStep() {
    LeaveUnusedSteps(RunningWorld::LateFrameSteps);
}

void Component::PhysicsStep() {
    LeaveUnusedSteps(RunningWorld::PhysicsSteps);
}

}  // namespace engine
