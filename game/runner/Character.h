#pragma once
// A runner craft's record: its place in the character list, name, price, whether it is free, and the
// colour its trails and death effect take.
#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/object/Component.h"

namespace _Vantor {

class Character : public engine::Component {
public:
    std::int32_t characterSequenceNumber = 0;
    std::string characterName;
    std::int32_t price = 0;
    bool isFree = false;
    engine::Color charColor = engine::Color::White();
};

// Tilts the craft's model with the steering while a run is played: up to 40 degrees of pitch and 60 of roll.
class RotatePlayer : public engine::Component {
public:
    float forwardSpeed = 5;
    float reverseSpeed = 2;
    float turnRate = 80;

    // One tilting step of `delta` seconds towards the steering (`touchX`, `touchY`).
    void Tilt(float touchX, float touchY, float delta);

protected:
    void FrameStep() override;
};

}  // namespace _Vantor
