#pragma once
// A scene being built over several frames by a background load: whatever can be read off the main thread
// is, and the objects are made on the main thread in slices that each end once their time is up.
#include <chrono>

namespace engine {

class Scene;

class SceneBuilding {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~SceneBuilding() = default;
    // Builds more of the scene into `scene` (not yet running) and returns once it is complete or `deadline`
    // has passed; every call makes some progress once the reading is done. True when the scene is complete.
    // Throws std::exception naming what is wrong when the scene does not load.
    virtual bool Continue(Scene& scene, Clock::time_point deadline) = 0;
    // Fraction of the work done, 0 to 1.
    virtual float progress() const = 0;
};

}  // namespace engine
