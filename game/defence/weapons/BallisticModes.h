#pragma once
// How a ballistic shell picks its arc and which of speed and angle its template gives.
#include <cstdint>

namespace ActionGameFramework::Projectiles {

// Of the two arcs that reach a point at a given speed: always the high (or low) one, or the preferred one
// when it exists and the other otherwise.
enum class BallisticArcHeight : std::int32_t { UseHigh = 0, UseLow = 1, PreferHigh = 2, PreferLow = 3 };

// UseLaunchSpeed: the speed is given and the angle computed; UseLaunchAngle: the other way round.
enum class BallisticFireMode : std::int32_t { UseLaunchSpeed = 0, UseLaunchAngle = 1 };

}  // namespace ActionGameFramework::Projectiles
