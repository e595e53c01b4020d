#pragma once
// A text label; with `richText`, its <b> and <i> tags are drawn as bold and italic (see RichText.h).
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
    bool richText = false;

    void Draw(WidgetDrawContext& context) const override;
};

}  // namespace engine
