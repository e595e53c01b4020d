#pragma once
// The sky of a scene: a gradient from `zenith` at the top of the view down to `horizon` at the horizon
// line (and below it, where the ground takes over). The first enabled sky on an active object is drawn
// behind everything; without one the camera's background colour fills the screen.
#include "engine/base/Color.h"
#include "engine/object/Component.h"

namespace engine {

class SkyGradient : public Component {
public:
    Color zenith{0.25f, 0.45f, 0.80f, 1.0f};
    Color horizon{0.75f, 0.85f, 0.95f, 1.0f};
};

}  // namespace engine
