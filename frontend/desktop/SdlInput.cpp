/*
 * Translates SDL events into calls on the engine's input. Feed sorts each event by type, handles
 * keys and the mouse itself, and passes touches to FeedFinger and window changes to FeedWindow.
 * Positions are flipped with the stored screen size, so a resize must be fed before the positions
 * that follow it. The finger table links a touch's start, moves and end under one small id.
 */
#include "frontend/desktop/SdlInput.h"

#include <algorithm>
#include <cstdlib>

#include "engine/input/Input.h"

namespace frontend::desktop {

std::string KeyName(SDL_Keycode key) {
    if (key == SDLK_AC_BACK) return std::string(engine::Input::kBackKey);
    return SDL_GetKeyName(key);
}

// Returns the finger's id, or -1 for an unknown finger when `add` is false.
int SdlInput::FingerId(SDL_FingerID finger, bool add) {
    if (auto it = m_fingers.find(finger); it != m_fingers.end()) return it->second;
    if (!add) return -1;
    int id = 0;
    // Finds the lowest free id. With 0, 1 and 2 in use and 1 lifted, the next finger gets 1 again.
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    m_fingers.emplace(finger, id);
    return id;
}

void SdlInput::FeedFinger(const SDL_TouchFingerEvent& finger, Uint32 type, engine::Input& input) {
    // Finger positions come as fractions of the window.
    const glm::vec2 at = Flip(finger.x * m_screenSize.x, finger.y * m_screenSize.y);
    const int id = FingerId(finger.fingerId, type == SDL_FINGERDOWN);
    // A move or lift without a known start is dropped, as happens to fingers still down when the
    // window lost the focus.
    if (id < 0) return;
    if (type == SDL_FINGERDOWN) {
        input.TouchDown(id, at.x, at.y);
    } else if (type == SDL_FINGERMOTION) {
        input.TouchMove(id, at.x, at.y);
    } else {
        // In a window 720 pixels high, a finger at y 0.25 is 180 from the top and reaches the
        // engine as 540. The id is freed only after the engine has heard of the lift.
        input.TouchUp(id, at.x, at.y);
        m_fingers.erase(finger.fingerId);
    }
}

void SdlInput::FeedWindow(const SDL_WindowEvent& window, engine::Input& input) {
    // A size with a zero side is ignored and the last usable one stays. The stored copy and the
    // engine's must change together, since flipping uses the first.
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window.data1 > 0 && window.data2 > 0) {
        m_screenSize = {static_cast<float>(window.data1), static_cast<float>(window.data2)};
        input.SetScreenSize(m_screenSize);
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go while another window has the focus would otherwise stay held.
        input.ReleaseAll();
        // Forgotten along with the release above, so a finger that stays down has no effect until
        // it touches anew.
        m_fingers.clear();
    }
}

void SdlInput::Feed(const SDL_Event& event, engine::Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            // Only noted here; the frame loop reads it once the waiting events are drained.
            m_quitAsked = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system repeats a held key, but the engine needs just the press and the release.
            if (event.key.repeat) break;
            const std::string name = KeyName(event.key.keysym.sym);
            if (name.empty()) break;
            if (event.type == SDL_KEYDOWN)
                input.HoldKey(name);
            else
                input.ReleaseKey(name);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; the finger events carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // The right button is held and released like a key and carries no position, unlike the
            // left one, which is the pointer.
            if (event.button.button == SDL_BUTTON_RIGHT) {
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    input.HoldKey(engine::Input::kRightButtonKey);
                else
                    input.ReleaseKey(engine::Input::kRightButtonKey);
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT) break;
            const glm::vec2 at = Flip(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.PointerDown(at.x, at.y);
            else
                input.PointerUp(at.x, at.y);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 at = Flip(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            input.PointerMove(at.x, at.y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports its turns with the opposite sign, so negating them gives
            // both settings one meaning: positive is up.
            const int notches =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            // One key press per notch, so a turn of -3 presses the wheel-down key three times and
            // a purely sideways turn, with y at 0, presses nothing.
            for (int n = 0; n < std::abs(notches); ++n)
                input.PressKey(notches > 0 ? engine::Input::kWheelUpKey : engine::Input::kWheelDownKey);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            FeedFinger(event.tfinger, event.type, input);
            break;
        case SDL_WINDOWEVENT:
            FeedWindow(event.window, input);
            break;
        default:
            break;
    }
}

}  // namespace frontend::desktop
