#pragma once
// What a graphic (an image, a text) has in common: a tint and whether the pointer can hit it. Only objects
// with a graphic that is a pointer target are hit by the pointer (see PointerEvents).
#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

class Graphic : public Widget {
public:
    Color color = Color::White();
    bool pointerTarget = true;
};

}  // namespace engine
