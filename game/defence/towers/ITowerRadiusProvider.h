#pragma once
// An affector whose range the HUD can draw around a tower: the radius, its colour and the targetter that
// senses it.
#include "engine/base/Color.h"

namespace TowerDefense::Targetting {
class Targetter;
}

namespace TowerDefense::Towers {

class ITowerRadiusProvider {
public:
    virtual ~ITowerRadiusProvider() = default;

    virtual float effectRadius() const = 0;
    virtual engine::Color effectColor() const = 0;
    // nullptr when the affector has none.
    virtual Targetting::Targetter* targetter() const = 0;
};

}  // namespace TowerDefense::Towers
