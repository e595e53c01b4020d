#pragma once
// A click on a widget as a player would make it, for scripts and tests: it reaches the widget only when a
// player could click it there and then, and otherwise says why not.
#include <string>

namespace engine {

class SceneObject;

struct ClickResult {
    bool clicked = false;
    // Why the click did not happen (empty when it did), naming the object by its path.
    std::string reason;
    explicit operator bool() const { return clicked; }
};

// Presses and releases the pointer on `object`'s widget (the object's own, or the nearest parent's that
// takes clicks), at the centre of its screen rectangle. Nothing happens when the object is inactive, its
// canvas is hidden or missing, no widget there takes clicks, or the widget is not interactable.
ClickResult ClickAsPlayer(SceneObject& object);

}  // namespace engine
