#include "game/level/ScreenEdge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Counter-clockwise from the right, an eighth of a turn apart.
constexpr std::array<std::string_view, 8> kArrows = {"→", "↗", "↑", "↖", "←", "↙", "↓", "↘"};

std::string_view ArrowAlong(glm::vec2 direction) {
    const float turns = std::atan2(direction.y, direction.x) / (2.0f * std::numbers::pi_v<float>);
    const int eighth = static_cast<int>(std::lround(turns * 8.0f));
    return kArrows[static_cast<std::size_t>((eighth % 8 + 8) % 8)];
}

}  // namespace

EdgePlacement PlaceOnScreenEdge(const glm::vec3& cameraSpace, const glm::mat4& projection, glm::vec2 halfSize,
                                float margin) {
    // The projection's x and y scales: in front of the camera, a point at (x, y, z) shows at
    // (x * sx / z, y * sy / z) of the half screen.
    const glm::vec2 scale{projection[0][0], projection[1][1]};
    const glm::vec2 seen = glm::vec2(cameraSpace) * scale;
    EdgePlacement placement;
    if (cameraSpace.z > 0) {
        const glm::vec2 fraction = seen / cameraSpace.z;
        placement.onScreen = std::abs(fraction.x) <= 1.0f && std::abs(fraction.y) <= 1.0f;
    }
    // Behind the camera the same x and y say which way to turn; straight behind, turning round is down.
    glm::vec2 direction = seen * halfSize;
    if (glm::length(direction) < 1e-4f) direction = {0.0f, -1.0f};
    const glm::vec2 room = glm::max(halfSize - glm::vec2(margin), glm::vec2(0.0f));
    const float reach = std::min(direction.x != 0 ? room.x / std::abs(direction.x) : INFINITY,
                                 direction.y != 0 ? room.y / std::abs(direction.y) : INFINITY);
    placement.offset = direction * reach;
    placement.arrow = ArrowAlong(direction);
    return placement;
}
