/*
 * Passes changes of a collider on to the physics world that holds it and answers nearest-point
 * requests. Enabling adds it to the current world; disabling or destruction removes it from the
 * world stored in m_world. While that pointer is null, changes only alter the fields, because
 * joining a world marks the shape for rebuilding anyway.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletParts.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
std::uint32_t g_nextSerial = 1;
}

const reflect::Register<Collider> Collider::s_registration = reflect::Register<Collider>("engine::Collider")
                                                                 .Field("isTrigger", &Collider::m_isTrigger)
                                                                 .Field("center", &Collider::m_center);

Collider::Collider() : m_serial(g_nextSerial++) {}

Collider::~Collider() {
    if (m_world) m_world->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    m_center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (m_world) m_world->MarkDirty(*this);
}

// A move only queues a static collider for re-reading; unlike ShapeChanged, it does not set the
// collider's own dirty flag.
void Collider::WatchedTransformChanged() {
    if (m_world) m_world->Requeue(*this);
}

void Collider::EnableStep() {
    PhysicsWorld::Current().Add(*this);
}

void Collider::DisableStep() {
    if (m_world) m_world->Remove(*this);
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& position) const {
    const Transform& t = transform();
    const glm::vec3 origin = t.TransformPoint(m_center);
    const glm::quat rotation = t.rotation();
    // Only position and rotation are undone here, so the point stays in world units and the scale
    // goes to the sizes instead.
    const glm::vec3 inFrame = glm::inverse(rotation) * (position - origin);
    return origin + rotation * ClosestPointInFrame(inFrame, glm::abs(t.lossyScale()));
}

}  // namespace engine
