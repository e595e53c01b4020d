#include "engine/object/Component.h"

#include "engine/loop/Engine.h"
#include "engine/loop/Sequence.h"
#include "engine/object/Lifecycle.h"
#include "engine/reflect/TypeRegistry.h"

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
    m_enabled = enabled;
    Lifecycle::EnabledChanged(*this);
}

bool Component::activeAndEnabled() const {
    return m_enabled && !m_destroyed && m_object && m_object->activeInHierarchy();
}

std::string Component::ToString() const {
    return name() + " (" + TypeName() + ")";
}

std::string Component::TypeName() const {
    const reflect::TypeInfo* type = reflect::TypeRegistry::Get().Find(typeid(*this));
    return type ? type->name : TypeNameOf(*this);
}

void Component::FrameStep() {
    m_emptySteps |= 1u << StepList::Frame;
    Engine::Current().stepList(StepList::Frame).Remove(*this);
}

void Component::LateFrameStep() {
    m_emptySteps |= 1u << StepList::LateFrame;
    Engine::Current().stepList(StepList::LateFrame).Remove(*this);
}

void Component::PhysicsStep() {
    m_emptySteps |= 1u << StepList::Physics;
    Engine::Current().stepList(StepList::Physics).Remove(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (m_destroyed || !m_object->activeInHierarchy() || !Lifecycle::Running(*m_object)) {
        Lifecycle::ReportFailure(*this, "StartSequence",
                                 "a sequence cannot start on an inactive or destroyed object");
        return {};
    }
    return Engine::Current().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) {
    if (Engine* engine = Engine::TryCurrent()) engine->sequences().Stop(handle);
}

void Component::StopAllSequences() {
    if (Engine* engine = Engine::TryCurrent()) engine->sequences().StopAll(*this);
}

void Component::CallLater(std::string_view callName, float delay, std::function<void()> action,
                          float repeatRate) {
    Engine::Current().delayedCalls().Schedule(*this, callName, delay, std::move(action), repeatRate);
}

void Component::CancelCall(std::string_view callName) {
    if (Engine* engine = Engine::TryCurrent()) engine->delayedCalls().Cancel(*this, callName);
}

void Component::CancelAllCalls() {
    if (Engine* engine = Engine::TryCurrent()) engine->delayedCalls().CancelAll(*this);
}

bool Component::IsCallPending(std::string_view callName) const {
    Engine* engine = Engine::TryCurrent();
    return engine && engine->delayedCalls().Pending(*this, callName);
}

}  // namespace engine
