/*
 * Keeps a shared list of enabled cameras, picks the main one from it, and converts between world,
 * camera space and screen pixels. The enable and disable steps keep the list current, and Main
 * reads it. World points go through the view and projection matrices to reach the screen; the ray
 * functions go back the other way straight from the field of view, without inverting a matrix.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
// The quoted names are the keys content files use, so renaming one here breaks the files that set
// it.
const auto registration = reflect::Register<Camera>("Camera")
                              .Field("fieldOfView", &Camera::fieldOfView)
                              .Field("nearClipPlane", &Camera::nearClipPlane)
                              .Field("farClipPlane", &Camera::farClipPlane)
                              .Field("backgroundColor", &Camera::backgroundColor)
                              .Field("fogStart", &Camera::fogStart)
                              .Field("fogEnd", &Camera::fogEnd);

// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

}  // namespace

void Camera::EnableStep() {
    EnabledCameras().push_back(Ref<Camera>(this));
}

void Camera::DisableStep() {
    // Also sweeps out references whose camera is gone, so the list does not gather dead entries.
    std::erase_if(EnabledCameras(),
                  [this](const Ref<Camera>& camera) { return !camera || camera.get() == this; });
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : EnabledCameras()) {
        Camera* camera = ref.get();
        // An entry can be dead or on an inactive object, so both are checked before the camera is
        // used.
        if (!camera || !camera->activeAndEnabled()) continue;
        // A tagged camera wins even when an untagged one was enabled before it; the first usable
        // camera is the fallback.
        if (camera->sceneObject().CompareTag(kMainCameraTag)) return camera;
        if (!first) first = camera;
    }
    return first;
}

glm::mat4 Camera::ViewMatrix() const {
    // The inverse of the camera's placement without its scale: the camera's own axes are right (+X), up (+Y)
    // and forward (+Z), which is exactly the camera space wanted.
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(transform().rotation()));
    // Moves the world by minus the position first, then rotates it. An unrotated camera at (0, 0,
    // -10) thus sees the world origin at z = 10.
    return glm::translate(rotation, -transform().position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // At 0 or 180 degrees the projection degenerates, hence the clamp. ScreenPointToRay repeats it
    // and must stay in step, or rays would miss what is drawn.
    const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the planes apart so the depth range is never zero: near 0.3 with far 0.1 gives a far
    // plane of 0.3003.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    // Camera space looks along +z, so the left-handed projection keeps x to the right.
    return glm::perspectiveLH_NO(fov, aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * view;
    // w equals the distance in front of the camera, so a point level with the eye would divide by
    // zero.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Maps -1..1 to pixels: ndc (0, 0) on a 1280 x 720 screen gives (640, 360). Points behind the
    // camera still get an x and y, mirrored, so callers must look for a negative z.
    return {(ndc * 0.5f + 0.5f) * screenSize, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, Input::CurrentScreenSize());
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec2 size = Input::CurrentScreenSize();
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen, glm::vec2 screenSize) const {
    const glm::vec2 ndc = glm::vec2(screen) / screenSize * 2.0f - 1.0f;
    const float halfHeight = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // A point on the plane one unit ahead, where the view reaches halfHeight up and down. With 60
    // degrees, the top centre of the screen gives (0, 0.577, 1).
    const glm::vec3 local{ndc.x * halfHeight * screenSize.x / screenSize.y, ndc.y * halfHeight, 1.0f};
    return {transform().position(), glm::normalize(transform().rotation() * local)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ScreenPointToRay(screen, Input::CurrentScreenSize());
}

}  // namespace engine
