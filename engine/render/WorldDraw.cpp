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
#include "engine/render/ShapeMesh.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/mesh/SkyGradient.h"

namespace engine::render {

namespace {

// Light from above, a little from the left and the front: tops bright, sides in between, undersides dim.
const glm::vec3 kTowardsLight = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));
constexpr float kAmbient = 0.42f;
constexpr float kDiffuse = 0.58f;
constexpr int kSparks = 14;
// Corners of a triangle cut by the near plane (at most 4) and then by the four sides of the band around the
// screen (one more for each side).
constexpr int kMaxCorners = 8;

Color Shade(const Color& base, const glm::vec3& normal) {
    const float light = kAmbient + kDiffuse * std::max(0.0f, glm::dot(normal, kTowardsLight));
    return {base.r * light, base.g * light, base.b * light, base.a};
}

// Cuts a camera-space polygon to the part at least `nearPlane` in front of the camera. At most 4 corners
// come out of a triangle.
int ClipNear(const glm::vec3 (&in)[3], float nearPlane, glm::vec3 (&out)[4]) {
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3& a = in[i];
        const glm::vec3& b = in[(i + 1) % 3];
        const bool aIn = a.z >= nearPlane, bIn = b.z >= nearPlane;
        if (aIn) out[count++] = a;
        if (aIn != bIn) out[count++] = a + (b - a) * ((nearPlane - a.z) / (b.z - a.z));
    }
    return count;
}

// Cuts a screen polygon to a band around the screen one screen wide on every side. A triangle that reaches
// from far behind the camera to far in front projects to corners hundreds of screens away, which the
// rasteriser draws wrongly or not at all; what lies outside the band is never seen anyway.
int ClipToBand(const glm::vec2* in, int count, glm::vec2 screenSize, glm::vec2* out) {
    glm::vec2 buffer[kMaxCorners];
    const glm::vec2 low = -screenSize, high = 2.0f * screenSize;
    const glm::vec2* from = in;
    glm::vec2* to = buffer;
    for (int edge = 0; edge < 4; ++edge) {
        const int axis = edge % 2;
        const float limit = edge < 2 ? low[axis] : high[axis];
        const auto inside = [&](glm::vec2 p) { return edge < 2 ? p[axis] >= limit : p[axis] <= limit; };
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const glm::vec2 a = from[i], b = from[(i + 1) % count];
            if (inside(a)) to[kept++] = a;
            if (inside(a) != inside(b)) to[kept++] = a + (b - a) * ((limit - a[axis]) / (b[axis] - a[axis]));
        }
        count = kept;
        from = to;
        to = to == buffer ? out : buffer;
    }
    return count;
}

void Grow(Rect& bounds, bool& empty, glm::vec2 point) {
    if (empty) {
        bounds = {point, glm::vec2(0.0f)};
        empty = false;
        return;
    }
    const glm::vec2 low = glm::min(bounds.min, point), high = glm::max(bounds.max(), point);
    bounds = {low, high - low};
}

}  // namespace

void WorldDraw::Record(const std::vector<const SceneObject*>& roots, const Camera& camera, DrawList& list) {
    m_view = camera.ViewMatrix();
    m_projection = camera.ProjectionMatrix(list.screenSize.x / list.screenSize.y);
    m_eye = camera.transform().position();
    m_near = std::max(camera.nearClipPlane, 1e-4f);
    m_far = camera.farClipPlane;
    m_triangles.clear();
    for (const SceneObject* root : roots)
        if (const SkyGradient* sky = FindSky(*root)) {
            RecordSky(*sky, list);
            break;
        }
    for (const SceneObject* root : roots)
        RecordObject(*root, list);
    // Equal depths keep the order they were recorded in; std::sort needs no buffer, unlike stable_sort.
    std::sort(m_triangles.begin(), m_triangles.end(), [](const Sorted& a, const Sorted& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const Sorted& triangle : m_triangles)
        list.world.insert(list.world.end(), std::begin(triangle.corners), std::end(triangle.corners));
}

void WorldDraw::RecordObject(const SceneObject& object, DrawList& list) {
    if (!object.activeSelf()) return;
    for (const ShapeRenderer* renderer : ComponentsOf<ShapeRenderer>(object))
        if (renderer->enabled()) RecordShape(object, *renderer, list);
    for (const MeshRenderer* renderer : ComponentsOf<MeshRenderer>(object))
        if (renderer->enabled()) RecordMesh(object, *renderer, list);
    if (const ParticleEffect* effect = object.GetComponent<ParticleEffect>();
        effect && effect->enabled() && effect->hasParticles())
        RecordSparks(object, list);
    for (const auto& child : object.children())
        RecordObject(*child, list);
}

std::size_t WorldDraw::AddTriangle(const glm::vec3 (&view)[3], const Color& color, DrawList& list,
                                   Rect& bounds, bool& empty) {
    if (view[0].z > m_far && view[1].z > m_far && view[2].z > m_far) return 0;
    glm::vec3 clipped[4];
    int corners = ClipNear(view, m_near, clipped);
    if (corners < 3) return 0;
    glm::vec2 projected[4];
    for (int i = 0; i < corners; ++i) {
        const glm::vec4 clip = m_projection * glm::vec4(clipped[i], 1.0f);
        projected[i] = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * list.screenSize;
    }
    glm::vec2 banded[kMaxCorners];
    corners = ClipToBand(projected, corners, list.screenSize, banded);
    if (corners < 3) return 0;
    DrawVertex screen[kMaxCorners];
    for (int i = 0; i < corners; ++i) {
        screen[i] = {banded[i], color};
        Grow(bounds, empty, banded[i]);
    }
    // Sorted by the distance of the middle from the eye: a large triangle reaching from under the camera to
    // far ahead (the ground) then stays behind the things above it.
    const float depth = glm::length((view[0] + view[1] + view[2]) / 3.0f);
    for (int fan = 1; fan + 1 < corners; ++fan)
        m_triangles.push_back({depth,
                               static_cast<std::uint32_t>(m_triangles.size()),
                               {screen[0], screen[fan], screen[fan + 1]}});
    return static_cast<std::size_t>(corners - 2);
}

std::size_t WorldDraw::AddWorldTriangle(const glm::vec3 (&world)[3], const Color& color, bool twoSided,
                                        bool lit, DrawList& list, Rect& bounds, bool& empty) {
    glm::vec3 normal = glm::cross(world[1] - world[0], world[2] - world[0]);
    const float length = glm::length(normal);
    if (length < 1e-12f) return 0;
    normal /= length;
    if (glm::dot(normal, world[0] - m_eye) >= 0) {
        if (!twoSided) return 0;
        normal = -normal;
    }
    glm::vec3 view[3];
    for (int i = 0; i < 3; ++i)
        view[i] = glm::vec3(m_view * glm::vec4(world[i], 1.0f));
    return AddTriangle(view, lit ? Shade(color, normal) : color, list, bounds, empty);
}

void WorldDraw::RecordShape(const SceneObject& object, const ShapeRenderer& renderer, DrawList& list) {
    const glm::mat4 model = object.transform().localToWorld();
    const bool twoSided = renderer.shape == Shape::Plane;
    Rect bounds;
    std::size_t triangles = 0;
    bool empty = true;
    for (const Triangle& local : ShapeMesh(renderer.shape)) {
        glm::vec3 world[3];
        for (int i = 0; i < 3; ++i)
            world[i] = glm::vec3(model * glm::vec4(local[i], 1.0f));
        triangles += AddWorldTriangle(world, renderer.color, twoSided, true, list, bounds, empty);
    }
    if (triangles == 0) return;
    ShapeDraw& drawn = list.AddShape(object);
    drawn.shape = renderer.shape;
    drawn.model.clear();  // the entry may be one a mesh filled in an earlier frame
    drawn.color = renderer.color;
    drawn.screenBounds = bounds;
    drawn.triangles = triangles;
}

void WorldDraw::RecordMesh(const SceneObject& object, const MeshRenderer& renderer, DrawList& list) {
    renderer.CollectParts(m_parts);
    if (m_parts.empty()) return;
    const glm::mat4 objectToWorld = object.transform().localToWorld();
    Rect bounds;
    std::size_t triangles = 0;
    bool empty = true;
    for (const MeshRenderer::Part& part : m_parts) {
        const glm::mat4 model = objectToWorld * part.objectFromMesh;
        const std::vector<MeshVertex>& vertices = part.mesh->vertices;
        const std::vector<std::uint32_t>& indices = part.mesh->indices;
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            glm::vec3 world[3];
            glm::vec4 sum(0.0f);
            for (int i = 0; i < 3; ++i) {
                const MeshVertex& vertex = vertices[indices[t + static_cast<std::size_t>(i)]];
                world[i] = glm::vec3(model * glm::vec4(vertex.position, 1.0f));
                sum += glm::vec4(vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a);
            }
            // One colour a triangle here: the painter fills flat.
            const glm::vec4 average = sum / 3.0f;
            const Color& tint = part.materialColor;
            const Color color{average.r * tint.r, average.g * tint.g, average.b * tint.b, average.a * tint.a};
            triangles += AddWorldTriangle(world, color, false, !part.mesh->emissive, list, bounds, empty);
        }
    }
    if (triangles == 0) return;
    ShapeDraw& drawn = list.AddShape(object);
    drawn.shape = Shape::Box;
    drawn.model = renderer.model;
    drawn.color = renderer.color;
    drawn.screenBounds = bounds;
    drawn.triangles = triangles;
}

const SkyGradient* WorldDraw::FindSky(const SceneObject& object) {
    if (!object.activeSelf()) return nullptr;
    if (const SkyGradient* sky = object.GetComponent<SkyGradient>(); sky && sky->enabled()) return sky;
    for (const auto& child : object.children())
        if (const SkyGradient* sky = FindSky(*child)) return sky;
    return nullptr;
}

void WorldDraw::RecordSky(const SkyGradient& sky, DrawList& list) {
    // The horizon is where a far point straight ahead on the level of the eye lands on the screen.
    glm::vec3 ahead = glm::vec3(glm::inverse(m_view) * glm::vec4(0, 0, 1, 0));
    ahead.y = 0;
    float horizonY = 0.5f * list.screenSize.y;
    if (glm::length(ahead) > 1e-4f) {
        const glm::vec3 far =
            glm::vec3(m_view * glm::vec4(m_eye + glm::normalize(ahead) * m_far * 0.5f, 1.0f));
        const glm::vec4 clip = m_projection * glm::vec4(far, 1.0f);
        if (clip.w > 1e-6f) horizonY = (clip.y / clip.w * 0.5f + 0.5f) * list.screenSize.y;
    }
    const float width = list.screenSize.x, height = list.screenSize.y;
    horizonY = std::clamp(horizonY, 0.0f, height);
    const DrawVertex topLeft{{0, height}, sky.zenith}, topRight{{width, height}, sky.zenith};
    const DrawVertex lineLeft{{0, horizonY}, sky.horizon}, lineRight{{width, horizonY}, sky.horizon};
    const DrawVertex bottomLeft{{0, 0}, sky.horizon}, bottomRight{{width, 0}, sky.horizon};
    list.world.insert(list.world.end(), {topLeft, lineLeft, lineRight, topLeft, lineRight, topRight, lineLeft,
                                         bottomLeft, bottomRight, lineLeft, bottomRight, lineRight});
}

void WorldDraw::RecordSparks(const SceneObject& object, DrawList& list) {
    const glm::vec3 centre = glm::vec3(m_view * glm::vec4(object.transform().position(), 1.0f));
    const float time = static_cast<float>(Time::Now().unscaledTime());
    Rect bounds;
    bool empty = true;
    std::size_t drawn = 0;
    for (int i = 0; i < kSparks; ++i) {
        // Each spark circles the centre and rises, starting over at the bottom once it reaches the top.
        const float share = static_cast<float>(i) / kSparks;
        const float rise = std::fmod(time * 0.7f + share * 3.0f, 1.0f);
        const float angle = 2.0f * std::numbers::pi_v<float> * share + time * 1.5f;
        const glm::vec3 at = centre + glm::vec3(std::cos(angle) * (0.4f + 0.5f * rise), rise * 1.2f - 0.3f,
                                                std::sin(angle) * (0.4f + 0.5f * rise));
        const float half = 0.09f * (1.0f - 0.5f * rise);
        // A small diamond facing the camera.
        const glm::vec3 corners[4] = {at + glm::vec3(0, half, 0), at + glm::vec3(half, 0, 0),
                                      at - glm::vec3(0, half, 0), at - glm::vec3(half, 0, 0)};
        const Color color{1.0f, 0.85f - 0.5f * rise, 0.25f, 1.0f};
        const glm::vec3 first[3] = {corners[0], corners[1], corners[2]};
        const glm::vec3 second[3] = {corners[0], corners[2], corners[3]};
        drawn += AddTriangle(first, color, list, bounds, empty);
        drawn += AddTriangle(second, color, list, bounds, empty);
    }
    if (drawn > 0) list.effects.push_back(object.path());
}

}  // namespace engine::render
