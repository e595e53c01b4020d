#pragma once
// Text widths and line heights of the font the game draws its texts in, measured through SDL2_ttf
// without drawing, for the layout checks.
#include <map>
#include <string_view>

#include "engine/ui/LayoutCheck.h"

typedef struct _TTF_Font TTF_Font;

namespace testing_support {

class FontMetrics : public engine::TextMetrics {
public:
    FontMetrics();
    ~FontMetrics() override;
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    float Width(std::string_view text, float pixelSize) const override;
    float LineHeight(float pixelSize) const override;

private:
    TTF_Font& FontOfSize(float pixelSize) const;
    mutable std::map<int, TTF_Font*> m_fonts;
};

}  // namespace testing_support
