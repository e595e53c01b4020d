/*
 * Computes world placement from local values on demand and converts world values back to local
 * ones. Setters store only local values, then mark this transform and its descendants stale and
 * tell their watchers. A later world read goes through Refresh, which first brings the ancestors
 * up to date and then caches the result. The marking downwards and the refreshing upwards depend
 * on each other: nothing may be fresh below a stale transform.
 */
#include "engine/object/Transform.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

#include "engine/object/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = m_owner->parent();
    return p ? &p->transform() : nullptr;
}

glm::quat Transform::Normalized(const glm::quat& r) {
    // The dot product is the squared length, which spares a square root in the test.
    return std::fabs(glm::dot(r, r) - 1.0f) < 1e-6f ? r : glm::normalize(r);
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // GLM takes the angles here as yaw, pitch, roll, hence y before x. Degrees (0, 90, 0) turn
    // forward from +Z to +X.
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), yaw, pitch, roll);
    glm::vec3 degrees = glm::degrees(glm::vec3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i) {
        // Brings each angle into 0 to 360: fmod keeps the sign, so -90 becomes 270. Values just
        // under 360, such as 359.9999 from rounding, become 0.
        degrees[i] = std::fmod(degrees[i], 360.0f);
        if (degrees[i] < 0) degrees[i] += 360.0f;
        if (degrees[i] > 359.9995f) degrees[i] = 0;
    }
    return degrees;
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(m_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    m_localRotation = FromEuler(degrees);
    PlacementChanged();
}

// ---- cached world values ------------------------------------------------------------------------------

void Transform::PlacementChanged() {
    // Counts once per change, however many descendants it reaches, and also when the new value
    // equals the old.
    ++s_placementChanges;
    // No early return when already stale, unlike ParentPlacementChanged: a root is read without
    // Refresh and can stay stale, and its watchers must still hear of the next change.
    m_stale = true;
    NotifyWatchers();
    MarkChildrenStale();
}

void Transform::ParentPlacementChanged() {
    if (m_stale) return;
    m_stale = true;
    NotifyWatchers();
    MarkChildrenStale();
}

void Transform::MarkChildrenStale() {
    for (const auto& child : m_owner->children())
        child->transform().ParentPlacementChanged();
}

void Transform::Refresh() const {
    if (!m_stale) return;
    // Translation times rotation times scale, written out: the rotation's columns scaled, the position last.
    glm::mat4 local = glm::mat4_cast(m_localRotation);
    local[0] *= m_localScale.x;
    local[1] *= m_localScale.y;
    local[2] *= m_localScale.z;
    local[3] = glm::vec4(m_localPosition, 1.0f);
    if (const Transform* p = parent()) {
        // The parent must be fresh first. If this transform became fresh under a stale parent, a
        // later change higher up would stop at that parent and never reach it.
        p->Refresh();
        m_world = p->m_world * local;
        // A parent at (10, 0, 0) with scale 2 puts local (1, 0, 0) at world (12, 0, 0).
        m_worldPosition = glm::vec3(p->m_world * glm::vec4(m_localPosition, 1.0f));
        m_worldRotation = glm::normalize(p->m_worldRotation * m_localRotation);
        m_lossyScale = p->m_lossyScale * m_localScale;
    } else {
        m_world = local;
        m_worldPosition = m_localPosition;
        m_worldRotation = m_localRotation;
        m_lossyScale = m_localScale;
    }
    m_stale = false;
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    // Fresh values now, so that the next change above is sure to reach the new watcher (a change stops at
    // transforms already stale).
    Refresh();
    // The link lives in the watcher itself, so it can be in one list at a time and must be removed
    // before it is destroyed.
    watcher.m_nextWatcher = m_watchers;
    m_watchers = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // Walks the links rather than the watchers, so the head needs no case of its own. An unknown
    // watcher changes nothing.
    for (TransformWatcher** link = &m_watchers; *link; link = &(*link)->m_nextWatcher)
        if (*link == &watcher) {
            *link = watcher.m_nextWatcher;
            watcher.m_nextWatcher = nullptr;
            return;
        }
}

void Transform::NotifyWatchers() {
    for (TransformWatcher* w = m_watchers; w; w = w->m_nextWatcher)
        w->WatchedTransformChanged();
}

// ---- world values -------------------------------------------------------------------------------------

glm::mat4 Transform::localToWorld() const {
    Refresh();
    return m_world;
}

glm::mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

// Roots answer from their local values: nothing to compute, nothing to keep fresh.
glm::vec3 Transform::position() const {
    if (!m_owner->parent()) return m_localPosition;
    Refresh();
    return m_worldPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    // The inverse needs a parent without a zero scale.
    m_localPosition = p ? p->InverseTransformPoint(world) : world;
    PlacementChanged();
}

glm::quat Transform::rotation() const {
    if (!m_owner->parent()) return m_localRotation;
    Refresh();
    return m_worldRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    m_localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    PlacementChanged();
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    if (!m_owner->parent()) return m_localScale;
    Refresh();
    return m_lossyScale;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    // Rotation only: neither position nor scale applies, so the length is kept.
    return rotation() * local;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    // A target at the object's own position gives no direction; the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, worldUp));
}

glm::quat Transform::LookRotation(const glm::vec3& direction, const glm::vec3& worldUp) {
    const glm::vec3 f = glm::normalize(direction);
    glm::vec3 r = glm::cross(worldUp, f);
    // `worldUp` is parallel to the direction. Looking straight up with the default up, this gives
    // right (-1, 0, 0) and up (0, 0, 1).
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    // Up is derived again at right angles to forward, so `worldUp` need not be perpendicular to
    // it. The matrix columns are where +X, +Y and +Z end up.
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace engine
