#pragma once
// A canvas: the root of a screen-space UI. Its widgets are drawn and take pointer input only while it is
// enabled and active. It lays its widgets out on a reference resolution and scales that to the screen,
// keeping the aspect of the widgets: either so that the whole reference fits inside the screen (Expand:
// the screen's longer side gains room), the same with the reference turned to the screen's shape first
// (ExpandTurning: a 1280 x 720 reference is 720 x 1280 on a phone held upright, so that upright screens
// get the width of a narrow page instead of a shrunken band), or by matching the screen's width, its
// height or a blend of the two.
#include <glm/vec2.hpp>

#include "engine/object/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class ScreenMatchMode { Expand, ExpandTurning, MatchWidthOrHeight };

class Canvas : public Component {
public:
    // [Limit: both > 0] else the screen size is used unscaled.
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    // MatchWidthOrHeight only: [0, 1], 0 follows the width, 1 the height, between blends them
    // logarithmically (0.5 keeps the area).
    float matchWidthOrHeight = 0.0f;
    // Canvases with a higher order are drawn over, and hit before, those with a lower one.
    int sortOrder = 0;

    // Screen pixels per canvas unit (a nested canvas uses its root canvas's).
    float scaleFactor() const;
    // A root canvas: the whole screen in canvas units, from (0, 0). A canvas inside another canvas only
    // sorts its widgets: it keeps the place its screen rectangle gives it in the outer canvas.
    Rect rect() const;
    // The canvas above this one, if any.
    const Canvas* outer() const;
    // Enabled, on an object active in the hierarchy.
    bool shown() const { return activeAndEnabled(); }

protected:
    void EnableStep() override;
    void DisableStep() override;
};

}  // namespace engine
