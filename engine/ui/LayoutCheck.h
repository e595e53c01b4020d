#pragma once
// Finds what a player would see wrong on one canvas at the current screen size: a text that does not fit
// its rectangle or breaks inside a word, a text too small to read or too close in colour to what it is
// drawn on, two interactive widgets over one another, a drawn widget that leaves the screen. A dropdown's
// painted choice and the options it unfolds are texts like the others, and its option rows must stay on
// the screen. The canvas's
// own active flag is not looked at (pages are checked whether shown or not); below it, inactive objects
// and disabled components are left out, as they are not drawn.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;

// How wide a run of text is drawn, and how far apart its lines are, at a pixel size.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Width(std::string_view text, float pixelSize) const = 0;
    virtual float LineHeight(float pixelSize) const = 0;
};

struct LayoutProblem {
    std::string objectPath;
    std::string what;
};

struct LayoutRules {
    // Screen pixels.
    float smallestText = 14.0f;
    // Contrast ratio of text against its background, 1 (none) to 21 (black on white).
    float leastContrast = 3.0f;
    // Screen pixels a widget may overhang the screen or another widget before it counts.
    float tolerance = 1.0f;
};

std::vector<LayoutProblem> CheckCanvasLayout(const Canvas& canvas, const TextMetrics& metrics,
                                             const LayoutRules& rules = {});

}  // namespace engine
