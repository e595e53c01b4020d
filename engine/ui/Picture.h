#pragma once
// The pictures images can show without any image file: a picture name is a shape, optionally followed by a
// dash and a look — "star-gold", "circle-red", "diamond", "star-empty". Shapes: star, circle, diamond,
// rect, pointer (a triangle pointing down), chest (closed, its lid arched) and openchest (its lid thrown
// back); looks: the colours gold, silver,
// bronze, wood, purple, red, green, blue, white and black, and empty (a dim slot where something is still
// to be earned). The image's colour tints the look. A name of another form is
// drawn as a plain rectangle of the image's colour.
#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class PictureShape { Rect, Star, Circle, Diamond, Pointer, Chest, OpenChest };

struct PictureLook {
    PictureShape shape = PictureShape::Rect;
    Color color = Color::White();
    bool known = false;  // the name was of the picture form
};

PictureLook LookOfPicture(std::string_view name);

// Appends the triangles (three corners each) of `shape` fitted inside `rect`, keeping its proportions.
void AddPictureTriangles(PictureShape shape, const Rect& rect, std::vector<glm::vec2>& triangles);
// Turns the points from `first` on by `degrees` (anticlockwise) about `centre`.
void TurnPoints(glm::vec2 centre, float degrees, std::vector<glm::vec2>& points, std::size_t first = 0);

}  // namespace engine
