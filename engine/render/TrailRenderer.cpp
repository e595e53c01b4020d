/*
 * Keeps a trail's point list up to date once a frame: it drops the points that have outlived the
 * trail, then adds the object's position if it has moved far enough. The list stays ordered by
 * time, which both the expiry search and the ribbon drawing build on.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
// Closer points than this add nothing a player could see.
constexpr float kSpacing = 0.05f;
// However long a trail lives, it keeps at most this many points.
constexpr std::size_t kMostPoints = 256;
}  // namespace

// The floor keeps the age division in the drawing code away from zero.
float TrailRenderer::lifetime() const {
    return std::max(time, 0.01f);
}

void TrailRenderer::LateFrameStep() {
    const double now = Time::Now().time();
    // Points are oldest first, so all before the first living one have expired; if none lives, the
    // whole list goes.
    const auto expired = std::find_if(m_points.begin(), m_points.end(),
                                      [&](const Point& point) { return now - point.time <= lifetime(); });
    m_points.erase(m_points.begin(), expired);
    const glm::vec3 here = transform().position();
    if (!m_points.empty()) {
        const float step = glm::distance(here, m_points.back().position);
        // After a jump the old points go, but the new position is still added below.
        if (step > teleportDistance)
            m_points.clear();
        else if (step < kSpacing)
            return;
    }
    if (m_points.size() == kMostPoints) m_points.erase(m_points.begin());
    m_points.push_back({here, now});
}

namespace {
const auto registration = reflect::Register<TrailRenderer>("TrailRenderer")
                              .Field("time", &TrailRenderer::time)
                              .Field("width", &TrailRenderer::width)
                              .Field("startColor", &TrailRenderer::startColor)
                              .Field("endColor", &TrailRenderer::endColor)
                              .Field("teleportDistance", &TrailRenderer::teleportDistance)
                              .Operation("Clear", &TrailRenderer::Clear);
}  // namespace

}  // namespace engine
