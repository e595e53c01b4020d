#pragma once
// A text label.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class Text : public Graphic {
public:
    std::string text;
    // Canvas units.
    float fontSize = 24.0f;
    TextAlignment alignment = TextAlignment::Center;

    void Draw(WidgetDrawContext& context) const override;
};

}  // namespace engine
