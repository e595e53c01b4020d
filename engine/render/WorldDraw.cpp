/*
 * Turns the scene tree into the lists a renderer draws from: meshes, shape entries, sparks and
 * trail ribbons. Record copies the camera, light and fog settings into the list's view and keeps
 * the matrices, then RecordObject walks each root depth first. Shapes and models both pass through
 * RecordMesh, which drops a mesh whose box is out of view and otherwise works out its screen
 * rectangle. Sparks and trails are appended without a view test. RecordMesh reads the matrices and
 * near distance that Record stored, so Record has to run first.
 */
#include "engine/render/WorldDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/loop/Time.h"
#include "engine/object/ComponentsOf.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/mesh/SkyGradient.h"

namespace engine::render {

namespace {

// The sun stands high, a little to the left and in front of a player looking along +Z.
const glm::vec3 kTowardsSun = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));
constexpr Color kSunLight{0.78f, 0.74f, 0.66f, 1.0f};
constexpr Color kSkyLight{0.42f, 0.46f, 0.54f, 1.0f};
constexpr Color kGroundLight{0.24f, 0.22f, 0.2f, 1.0f};
constexpr int kSparks = 14;

// Widens bounds to take in point. The first point replaces whatever bounds held, with size zero,
// so the origin is not drawn in by accident. Points (2, 3) and then (5, 1) give min (2, 1) and
// size (3, 2).
void Grow(Rect& bounds, bool& empty, glm::vec2 point) {
    if (empty) {
        bounds = {point, glm::vec2(0.0f)};
        empty = false;
        return;
    }
    const glm::vec2 low = glm::min(bounds.min, point), high = glm::max(bounds.max(), point);
    bounds = {low, high - low};
}

// Whether every corner lies outside the same side of the clip volume: then none of the box is in view.
bool OutsideOneSide(const glm::vec4 (&clip)[8]) {
    // A corner with x = 3 and w = 2 is beyond the right side, since 3 > 2. Corners that are
    // outside but on different sides do not count, because the box may still span the view between
    // them.
    for (int axis = 0; axis < 3; ++axis)
        for (const float sign : {-1.0f, 1.0f}) {
            bool allOut = true;
            for (const glm::vec4& corner : clip)
                allOut = allOut && sign * corner[axis] > corner.w;
            if (allOut) return true;
        }
    return false;
}

}  // namespace

void WorldDraw::Record(const std::vector<const SceneObject*>& roots, const Camera& camera, DrawList& list) {
    m_view = camera.ViewMatrix();
    m_projection = camera.ProjectionMatrix(list.screenSize.x / list.screenSize.y);
    m_viewProjection = m_projection * m_view;
    // RecordMesh clips against this distance before it divides by w, so it must stay above zero.
    m_near = std::max(camera.nearClipPlane, 1e-4f);
    WorldView& view = list.view;
    view.view = m_view;
    view.projection = m_projection;
    view.eye = camera.transform().position();
    view.forward = camera.transform().forward();
    view.nearPlane = m_near;
    view.farPlane = camera.farClipPlane;
    view.towardsSun = kTowardsSun;
    view.sun = kSunLight;
    view.sky = kSkyLight;
    view.ground = kGroundLight;
    view.fog = camera.backgroundColor;
    view.hasSky = false;
    // The first enabled sky in root order wins. Without one, list.background keeps the value the
    // caller gave it and the fog stays the camera's background colour.
    for (const SceneObject* root : roots)
        if (const SkyGradient* sky = FindSky(*root)) {
            // The land fades into the horizon, below which the horizon colour fills what nothing covers.
            view.hasSky = true;
            view.zenith = sky->zenith;
            view.horizon = sky->horizon;
            list.background = sky->horizon;
            view.fog = sky->horizon;
            break;
        }
    view.fogStart = camera.fogStart;
    // Keeps the fog's end past its start, so that its range does not collapse: a start and end of
    // 50 become 50 and 50.001.
    view.fogEnd = std::max(camera.fogEnd, camera.fogStart + 1e-3f);
    list.hasWorld = true;
    for (const SceneObject* root : roots)
        RecordObject(*root, list);
}

void WorldDraw::RecordObject(const SceneObject& object, DrawList& list) {
    // An inactive object hides its whole subtree, because the children are only reached from here.
    if (!object.activeSelf()) return;
    for (const ShapeRenderer* renderer : ComponentsOf<ShapeRenderer>(object))
        if (renderer->enabled()) RecordShape(object, *renderer, list);
    for (const MeshRenderer* renderer : ComponentsOf<MeshRenderer>(object))
        if (renderer->enabled()) RecordModel(object, *renderer, list);
    if (const ParticleEffect* effect = object.GetComponent<ParticleEffect>();
        effect && effect->enabled() && effect->hasParticles())
        RecordSparks(object, *effect, list);
    if (const TrailRenderer* trail = object.GetComponent<TrailRenderer>(); trail && trail->enabled())
        RecordTrail(object, *trail, list);
    for (const auto& child : object.children())
        RecordObject(*child, list);
}

const WorldDraw::Box& WorldDraw::BoxOf(const std::vector<Triangle>& triangles) {
    auto [it, added] = m_boxes.try_emplace(&triangles);
    if (added && !triangles.empty()) {
        // Starting from a real corner rather than zero keeps the origin out of the box of a mesh
        // that lies away from it.
        it->second = {triangles[0][0], triangles[0][0]};
        for (const Triangle& triangle : triangles)
            for (const glm::vec3& corner : triangle) {
                it->second.low = glm::min(it->second.low, corner);
                it->second.high = glm::max(it->second.high, corner);
            }
    }
    return it->second;
}

// Tests the mesh's box in clip space, then projects what lies beyond the near plane to get the
// screen rectangle. On success bounds is replaced, not widened; on failure neither bounds nor the
// list is touched.
bool WorldDraw::RecordMesh(const std::vector<Triangle>& triangles, const glm::mat4& model,
                           const MeshDraw& look, DrawList& list, Rect& bounds) {
    if (triangles.empty()) return false;
    const Box& box = BoxOf(triangles);
    glm::vec4 clip[8];
    glm::vec3 view[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose low or high for x, y and z: i = 5 is high x, low y, high z. Two
        // corners share an edge when their numbers differ in one bit.
        const glm::vec4 local{i & 1 ? box.high.x : box.low.x, i & 2 ? box.high.y : box.low.y,
                              i & 4 ? box.high.z : box.low.z, 1.0f};
        const glm::vec4 world = model * local;
        view[i] = glm::vec3(m_view * world);
        clip[i] = m_viewProjection * world;
    }
    if (OutsideOneSide(clip)) return false;
    // The screen rectangle of the box's corners in front of the near plane and of where its edges cross it,
    // kept within a screen's width of the picture.
    bool empty = true;
    const glm::vec2 band = list.screenSize;
    // Maps -1..1 to 0..screenSize: 0.5 on a screen 800 wide gives (0.25 + 0.5) * 800 = 600. The
    // clamp bounds points that lie close to the near plane but far to the side, which project to
    // huge values; here x stays within -800..1600.
    const auto add = [&](const glm::vec3& point) {
        const glm::vec4 projected = m_projection * glm::vec4(point, 1.0f);
        const glm::vec2 screen = (glm::vec2(projected) / projected.w * 0.5f + 0.5f) * list.screenSize;
        Grow(bounds, empty, glm::clamp(screen, -band, 2.0f * band));
    };
    for (int i = 0; i < 8; ++i) {
        if (view[i].z >= m_near) add(view[i]);
        for (const int bit : {1, 2, 4}) {
            // Following an edge only from the end whose bit is clear visits each of the 12 edges
            // once.
            if (i & bit) continue;
            const glm::vec3& a = view[i];
            const glm::vec3& b = view[i | bit];
            // Finds where the edge meets the near plane. With a.z = -1, b.z = 3 and a near
            // distance of 1 the factor is 2 / 4, the middle of the edge. The ends lie on different
            // sides, so the divisor is not zero.
            if ((a.z >= m_near) != (b.z >= m_near)) add(a + (b - a) * ((m_near - a.z) / (b.z - a.z)));
        }
    }
    // No corner reached the near plane, so the whole box is nearer than it or behind the camera.
    if (empty) return false;
    MeshDraw& draw = list.meshes.emplace_back(look);
    // Only the address is stored, so the triangles must outlive the use of the list.
    draw.triangles = &triangles;
    draw.model = model;
    return true;
}

void WorldDraw::RecordShape(const SceneObject& object, const ShapeRenderer& renderer, DrawList& list) {
    const std::vector<Triangle>& triangles = ShapeMesh(renderer.shape);
    MeshDraw look;
    look.color = renderer.color;
    look.emissive = renderer.emissive;
    // These two are flat and must show from below as well.
    look.twoSided = renderer.shape == Shape::Plane || renderer.shape == Shape::Ring;
    look.bend = glm::vec2(renderer.offsetV.value);
    Rect bounds;
    if (!RecordMesh(triangles, object.transform().localToWorld(), look, list, bounds)) return;
    ShapeDraw& drawn = list.AddShape(object);
    drawn.shape = renderer.shape;
    drawn.model.clear();  // the entry may be one a mesh renderer filled in an earlier frame
    drawn.color = renderer.color;
    drawn.screenBounds = bounds;
    drawn.triangles = triangles.size();
}

void WorldDraw::RecordModel(const SceneObject& object, const MeshRenderer& renderer, DrawList& list) {
    renderer.CollectParts(m_parts);
    const glm::mat4 objectToWorld = object.transform().localToWorld();
    Rect bounds;
    bool empty = true;
    std::size_t triangles = 0;
    for (const MeshRenderer::Part& part : m_parts) {
        // Applied right to left: mesh space to object space, then to the world.
        const glm::mat4 model = objectToWorld * part.objectFromMesh;
        const Color& tint = part.materialColor;
        for (const ColorGroup& group : part.mesh->colorGroups) {
            MeshDraw look;
            // Channels multiply, so a group's 0.5 under a tint of 0.5 gives 0.25, and a white tint
            // leaves the group's colour as it is.
            look.color = {group.color.r * tint.r, group.color.g * tint.g, group.color.b * tint.b,
                          group.color.a * tint.a};
            look.emissive = part.mesh->emissive;
            look.bend = glm::vec2(renderer.offsetV.value);
            Rect groupBounds;
            // Each colour group is tested by its own box, so part of a model can be dropped while
            // the rest is drawn. Only the groups in view count towards the bounds and the triangle
            // total.
            if (!RecordMesh(group.triangles, model, look, list, groupBounds)) continue;
            // Two opposite corners are enough to take in the whole rectangle.
            Grow(bounds, empty, groupBounds.min);
            Grow(bounds, empty, groupBounds.max());
            triangles += group.triangles.size();
        }
    }
    if (empty) return;
    ShapeDraw& drawn = list.AddShape(object);
    drawn.shape = Shape::Box;
    drawn.model = renderer.model;
    drawn.color = renderer.color;
    drawn.screenBounds = bounds;
    drawn.triangles = triangles;
}

// Searches depth first, the object before its children, and returns null if there is no sky. A
// disabled sky does not stop the search below it, but an inactive object does.
const SkyGradient* WorldDraw::FindSky(const SceneObject& object) {
    if (!object.activeSelf()) return nullptr;
    if (const SkyGradient* sky = object.GetComponent<SkyGradient>(); sky && sky->enabled()) return sky;
    for (const auto& child : object.children())
        if (const SkyGradient* sky = FindSky(*child)) return sky;
    return nullptr;
}

void WorldDraw::RecordSparks(const SceneObject& object, const ParticleEffect& effect, DrawList& list) {
    const glm::vec3 centre = object.transform().position();
    const float time = static_cast<float>(Time::Now().unscaledTime());
    for (int i = 0; i < kSparks; ++i) {
        // Each spark circles the centre and rises, starting over at the bottom once it reaches the top.
        const float share = static_cast<float>(i) / kSparks;
        // A climb takes 1 / 0.7, about 1.4 seconds, and share * 3 staggers the sparks. At time 0
        // spark 7 has share 0.5, so rise is 0.5 and angle is pi: it sits 0.65 from the centre and
        // 0.3 above it, with size 0.135.
        const float rise = std::fmod(time * 0.7f + share * 3.0f, 1.0f);
        const float angle = 2.0f * std::numbers::pi_v<float> * share + time * 1.5f;
        const glm::vec3 at = centre + glm::vec3(std::cos(angle) * (0.4f + 0.5f * rise), rise * 1.2f - 0.3f,
                                                std::sin(angle) * (0.4f + 0.5f * rise));
        const Color& start = effect.startColor;
        const Color color{start.r, std::max(start.g - 0.5f * rise, 0.0f), start.b, start.a};
        list.sparks.push_back({at, 0.18f * (1.0f - 0.5f * rise), color});
    }
    list.effects.push_back(object.path());
}

void WorldDraw::RecordTrail(const SceneObject& object, const TrailRenderer& trail, DrawList& list) {
    const std::vector<TrailRenderer::Point>& points = trail.points();
    if (points.empty()) return;
    const double now = Time::Now().time();
    // All trails share one point array, and each is recorded as a start index and a count.
    const int first = static_cast<int>(list.trailPoints.size());
    const auto add = [&](const glm::vec3& position, double time) {
        // With a lifetime of 0.4, a point 0.1 seconds old has age 0.25, so a width of 0.3 shrinks
        // to 0.225.
        const float age = std::clamp(static_cast<float>(now - time) / trail.lifetime(), 0.0f, 1.0f);
        list.trailPoints.push_back(
            {position, trail.width * (1.0f - age), Color::Lerp(trail.startColor, trail.endColor, age)});
    };
    for (const TrailRenderer::Point& point : points)
        if (now - point.time < trail.lifetime()) add(point.position, point.time);
    // The ribbon reaches the object itself, also between the frames that add points.
    const glm::vec3 here = object.transform().position();
    // Skipped when the object still rests on its newest point, which would add a piece of no
    // length.
    if (glm::distance(here, points.back().position) > 1e-4f) add(here, now);
    const int count = static_cast<int>(list.trailPoints.size()) - first;
    // A ribbon needs two points, so a lone one is taken back out of the shared array.
    if (count < 2)
        list.trailPoints.resize(first);
    else
        list.trails.push_back({first, count});
}

}  // namespace engine::render
