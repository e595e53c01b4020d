/*
 * Registers the names of the two direction enums with the engine's type registry. Both tables are
 * built during static initialisation and pair each enumerator with its own spelling as text. The
 * enums number their shared names differently, so a raw value can't be carried from one to the
 * other: Left is 0 in Direction but 3 in Swipes, and None is 8 in one and 0 in the other.
 */
#include "game/runner/Direction.h"

#include "engine/reflect/TypeRegistry.h"

namespace {
const auto& directionNames =
    engine::reflect::RegisterEnum<Direction>("Direction", {{"Left", Direction::Left},
                                                           {"Right", Direction::Right},
                                                           {"Down", Direction::Down},
                                                           {"Up", Direction::Up},
                                                           {"LeftTop", Direction::LeftTop},
                                                           {"LeftDown", Direction::LeftDown},
                                                           {"RightTop", Direction::RightTop},
                                                           {"RightDow", Direction::RightDow},
                                                           {"None", Direction::None}});
// Here None is the zero value, so a zeroed Swipes reads as no swipe, while a zeroed Direction
// reads as Left.
const auto& swipeNames =
    engine::reflect::RegisterEnum<Swipes>("Swipes", {{"None", Swipes::None},
                                                     {"Up", Swipes::Up},
                                                     {"Down", Swipes::Down},
                                                     {"Left", Swipes::Left},
                                                     {"TopLeft", Swipes::TopLeft},
                                                     {"BottomLeft", Swipes::BottomLeft},
                                                     {"Right", Swipes::Right},
                                                     {"TopRight", Swipes::TopRight},
                                                     {"BottomRight", Swipes::BottomRight}});
}  // namespace
