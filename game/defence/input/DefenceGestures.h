#pragma once
// Reads the player's pointer, touches and keys of one frame as the gestures of a defence level: a tap (press
// and release without travelling), a drag of the pointer, a pan (right mouse button held, or two fingers
// moving together), a zoom (wheel notches, or two fingers pinching) and a cancel (the back key).
#include <glm/vec2.hpp>

namespace engine {
class Input;
}

namespace TowerDefense::Input {

struct GestureFrame {
    glm::vec2 pointer{0.0f};  // where the pointer is, in screen pixels
    bool moved = false;       // the pointer moved since the previous frame
    bool pressed = false;     // the pointer went down
    bool dragging = false;    // held and travelled beyond the tap distance since it went down
    bool released = false;    // the pointer went up (after a drag or a tap alike)
    bool tapped = false;      // ... without travelling, and without a pan or pinch on the way
    bool cancel = false;      // the back key went down
    glm::vec2 pan{0.0f};      // pixels the ground is dragged by this frame
    float zoom = 1;           // distance factor this frame: below 1 zooms in
};

class DefenceGestures {
public:
    // A press that travels no more than this many pixels before its release is a tap.
    float tapDistance = 12;
    // Distance factor of one wheel notch.
    float wheelStep = 1.15f;

    GestureFrame Read(const engine::Input& input);

private:
    glm::vec2 m_PressedAt{0.0f};
    bool m_Travelled = false;
    // A pan or pinch happened since the press: its release is no tap.
    bool m_Spoiled = false;
    float m_PinchDistance = 0;  // between the first two fingers in the previous frame; 0 without two
};

}  // namespace TowerDefense::Input
