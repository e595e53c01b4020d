#pragma once
// A trail behind a moving scene object: the world positions it passed through in the last `time` seconds of
// game time, drawn as a ribbon facing the camera that is `width` across at the object, narrows to nothing at
// its far end and turns from `startColor` to `endColor` with age. Standing still adds no points, so a
// resting object's trail shrinks away. The trail starts afresh whenever its object is switched on again (an
// object taken from a pool leaves no streak from where it was put away) and when the object jumps further
// than `teleportDistance` in one frame.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/object/Component.h"

namespace engine {

class TrailRenderer : public Component {
public:
    struct Point {
        glm::vec3 position{0.0f};
        double time = 0.0;  // game time when the object was there
    };

    float time = 0.4f;  // [Limit: > 0] seconds a point lasts; smaller values count as 0.01
    float width = 0.3f;
    Color startColor{1.0f, 1.0f, 1.0f, 0.7f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float teleportDistance = 10.0f;

    // Forgets every point: the trail shows again from where its object is next.
    void Clear() { m_points.clear(); }
    // Oldest first; the newest is where the object was at the end of the last frame.
    const std::vector<Point>& points() const { return m_points; }
    float lifetime() const;

protected:
    void EnableStep() override { Clear(); }
    void DisableStep() override { Clear(); }
    void LateFrameStep() override;

private:
    std::vector<Point> m_points;
};

}  // namespace engine
