#pragma once
// The directions the runner's swipe input reports: four- and eight-way steering directions of a drag.
#include <cstdint>

enum class Direction : std::int32_t {
    Left = 0,
    Right = 1,
    Down = 2,
    Up = 3,
    LeftTop = 4,
    LeftDown = 5,
    RightTop = 6,
    RightDow = 7,
    None = 8
};

enum class Swipes : std::int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    TopLeft = 4,
    BottomLeft = 5,
    Right = 6,
    TopRight = 7,
    BottomRight = 8
};
