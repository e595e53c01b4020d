/*
 * Supplies the aim point and estimates its velocity once per physics step from two position
 * samples. CreationStep takes both samples at the present place, so the first step does not
 * measure a jump from the origin.
 */
#include "game/defence/agents/Targetable.h"

#include "engine/loop/Engine.h"

namespace ActionGameFramework::Health {

const engine::reflect::Register<Targetable> Targetable::s_registration =
    engine::reflect::Register<Targetable>("ActionGameFramework::Health::Targetable")
        .Base<Core::Health::DamageableBehaviour>()
        .Field("targetTransform", &Targetable::targetTransform);

engine::Transform& Targetable::targetableTransform() const {
    return targetTransform ? targetTransform->transform() : transform();
}

glm::vec3 Targetable::position() const {
    return targetableTransform().position();
}

void Targetable::ResetPositionData() {
    m_CurrentPosition = m_PreviousPosition = position();
}

void Targetable::CreationStep() {
    DamageableBehaviour::CreationStep();
    ResetPositionData();
}

void Targetable::PhysicsStep() {
    m_CurrentPosition = position();
    // A move of 0.1 units in a step of 0.02 seconds gives 5 units per second. This overwrites a
    // value given through SetVelocity.
    m_velocity = (m_CurrentPosition - m_PreviousPosition) / engine::Engine::Current().time().fixedDeltaTime();
    m_PreviousPosition = m_CurrentPosition;
}

}  // namespace ActionGameFramework::Health
