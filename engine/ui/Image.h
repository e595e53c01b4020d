#pragma once
// A picture (by name; empty: a plain rectangle of its colour) that can be shown partly filled, left to
// right, for bars and timers.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    std::string picture;
    // The filled part, 0 (nothing) to 1 (whole); values outside are drawn as the nearest end.
    float fillAmount = 1.0f;

    // Its colour (or its picture's look, tinted), filled left to right; a shape shows whole once anything
    // of it is filled, turned by its object's rotation about the axis out of the screen.
    void Draw(WidgetDrawContext& context) const override;
};

}  // namespace engine
