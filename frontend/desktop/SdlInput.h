#pragma once
// Turns SDL's window events into the engine's input: keys by their keyboard names (the phone's back button
// counts as Escape), the mouse's main button as the pointer, fingers as touches, and the window's size as the
// screen size. SDL's y points down and the engine's up, so every position is flipped.
#include <map>
#include <string>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace engine {
class Input;
}

namespace frontend::desktop {

// The engine's name of a key ("A", "Space", "Left", "Escape", "Return"); empty for keys without a name.
std::string KeyName(SDL_Keycode key);

class SdlInput {
public:
    // `screenSize`: the window's drawable size in pixels.
    explicit SdlInput(glm::vec2 screenSize) : m_screenSize(screenSize) {}

    // Feeds one event into `input`.
    void Feed(const SDL_Event& event, engine::Input& input);
    // The window was asked to close.
    bool quitAsked() const { return m_quitAsked; }
    glm::vec2 screenSize() const { return m_screenSize; }

private:
    glm::vec2 Flip(float x, float y) const { return {x, m_screenSize.y - y}; }
    // SDL's finger ids are large and arbitrary; the engine gets small ones, reused once free.
    int FingerId(SDL_FingerID finger, bool add);
    void FeedFinger(const SDL_TouchFingerEvent& finger, Uint32 type, engine::Input& input);
    void FeedWindow(const SDL_WindowEvent& window, engine::Input& input);

    glm::vec2 m_screenSize;
    std::map<SDL_FingerID, int> m_fingers;
    bool m_quitAsked = false;
};

}  // namespace frontend::desktop
