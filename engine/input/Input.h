#pragma once
// The player's input as the game sees it during one frame: keys by name, the pointer (the mouse, or the
// first finger on a touch screen) and every touch. Front-ends, the headless driver and scenario scripts feed
// it through the same calls (PressKey, PointerDown, TouchDown...); what they feed between two frames is
// applied when the next frame samples it, so every edge ("went down this frame") lasts exactly one frame.
//
// Keys are named as the keyboard labels them ("A", "Space", "Left", "Escape", "Return"); names compare
// without regard to case. Screen coordinates are pixels with the origin at the bottom-left corner of the
// screen and y pointing up. The engine owns one (Engine::input()) and samples it first in every frame.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int id = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous frame, in pixels.
    glm::vec2 delta{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // The back key: Escape on a keyboard, the device's back button on a phone.
    static constexpr std::string_view kBackKey = "Escape";
    // The mouse's right button and the notches of its wheel arrive as keys: the button is held while it is
    // down, and each notch is a tap of one of the two wheel keys.
    static constexpr std::string_view kRightButtonKey = "MouseRight";
    static constexpr std::string_view kWheelUpKey = "WheelUp";
    static constexpr std::string_view kWheelDownKey = "WheelDown";
    // Pointer id of the mouse; a finger's pointer id is its touch id (0 or more).
    static constexpr int kMousePointerId = -1;

    // --- State of the current frame. Key names compare without regard to case ("escape" = "Escape").

    bool KeyWentDown(std::string_view key) const;
    bool KeyHeld(std::string_view key) const;
    bool KeyWentUp(std::string_view key) const;
    // The back key went down this frame.
    bool backPressed() const { return KeyWentDown(kBackKey); }

    // Whether there is a pointer at all: the mouse once it has been seen, a finger while it touches (and in
    // the frame it lifts).
    bool pointerPresent() const { return m_pointerSource != PointerSource::None; }
    glm::vec2 pointerPosition() const { return m_pointerPosition; }
    // Movement of the pointer since the previous frame, in pixels.
    glm::vec2 pointerDelta() const { return m_pointerDelta; }
    bool pointerWentDown() const { return m_pointerWentDown; }
    bool pointerHeld() const { return m_pointerHeld; }
    bool pointerWentUp() const { return m_pointerWentUp; }
    // kMousePointerId, or the id of the touch that drives the pointer.
    int pointerId() const { return m_pointerTouch; }

    // Touches of this frame in the order they began; ended and cancelled ones stay for the frame they end in.
    const std::vector<Touch>& touches() const { return m_touches; }
    std::size_t touchCount() const { return m_touches.size(); }
    // The touch with `id`, or nullptr.
    const Touch* FindTouch(int id) const;

    static constexpr glm::vec2 kDefaultScreenSize{1280.0f, 720.0f};
    // Size of the screen in pixels; the front-end sets it when the window changes. Default 1280 x 720.
    glm::vec2 screenSize() const { return m_screenSize; }
    // The running engine's screen size, or the default when no engine runs.
    static glm::vec2 CurrentScreenSize();
    // [Limit: both > 0] other values are ignored
    void SetScreenSize(glm::vec2 pixels);

    // --- Feeding. Each call is queued and applied by the next SampleFrame.

    // A tap of a key: down in the next frame, up in the frame after.
    void PressKey(std::string_view key);
    void HoldKey(std::string_view key);
    void ReleaseKey(std::string_view key);
    // The mouse (its main button) at a screen position.
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    // A finger. A finger that touches while the pointer is free drives the pointer until it lifts.
    void TouchDown(int id, float x, float y);
    void TouchMove(int id, float x, float y);
    void TouchUp(int id, float x, float y);
    void TouchCancel(int id);
    // Lets go of every key, the pointer and every touch in the next frame (the window lost focus).
    void ReleaseAll();

    // The first step of a frame: ends the previous frame's edges, then applies what was fed since. A change
    // of a key, the pointer or a touch that already changed in this sample waits for the next one (with
    // everything fed after it), so a press and its release never fall into the same frame; only a key that
    // went up in this sample may go down again in it (a tap fed while the previous tap's release waits).
    void SampleFrame();
    // Fed input that has not been applied yet.
    std::size_t pending() const { return m_queue.size(); }

    // One call of the feeding above, as queued (key names in lower case; TouchCancel and ReleaseAll carry no
    // position). PressKey is a KeyDown and a KeyUp.
    enum class ChangeKind : std::uint8_t {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        ReleaseAll
    };
    struct Change {
        ChangeKind kind;
        std::string key;  // lower case
        int id = 0;
        glm::vec2 position{0.0f};
    };
    // Hears every change as it is fed, before the frame that applies it (a recorder of plays); empty: none.
    void SetChangeListener(std::function<void(const Change&)> listener) { m_listener = std::move(listener); }

private:
    enum class PointerSource : std::uint8_t { None, Mouse, Touch };
    struct KeyState {
        std::string name;  // lower case
        bool held = false, wentDown = false, wentUp = false;
    };
    // What already changed in the sample being applied.
    struct Changed {
        std::vector<std::string> keys;
        std::vector<int> touches;
        bool pointer = false;
    };

    using Kind = ChangeKind;
    using Fed = Change;

    void Queue(Fed fed);
    void EndFrameEdges();
    // False when the event must wait for the next sample.
    bool Apply(const Fed& fed, Changed& changed);
    bool ApplyKey(const std::string& key, bool down, Changed& changed);
    bool ApplyPointer(Kind kind, glm::vec2 position, PointerSource source, Changed& changed);
    bool ApplyTouch(const Fed& fed, Changed& changed);
    void ApplyReleaseAll();
    const KeyState* FindKey(std::string_view key) const;
    Touch* FindTouchMutable(int id);

    std::vector<Fed> m_queue;
    std::function<void(const Change&)> m_listener;
    std::vector<KeyState> m_keys;
    std::vector<Touch> m_touches;
    Changed m_changed;  // kept between samples for its capacity
    glm::vec2 m_screenSize = kDefaultScreenSize;
    glm::vec2 m_pointerPosition{0.0f};
    glm::vec2 m_pointerDelta{0.0f};
    glm::vec2 m_pointerLastFrame{0.0f};
    PointerSource m_pointerSource = PointerSource::None;
    int m_pointerTouch = kMousePointerId;
    bool m_pointerTouchLifted = false;
    bool m_pointerWentDown = false;
    bool m_pointerHeld = false;
    bool m_pointerWentUp = false;
};

}  // namespace engine
