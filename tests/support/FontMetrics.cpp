/*
 * Measures text by asking SDL_ttf for sizes at the whole pixel sizes the painter uses. A font is
 * opened the first time its size is asked for and kept in a mutable map, which the const measuring
 * calls share.
 */
#include "tests/support/FontMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/gl/TextTextures.h"

namespace testing_support {

FontMetrics::FontMetrics() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

FontMetrics::~FontMetrics() {
    // Fonts have to be closed while SDL_ttf is still running, so before TTF_Quit.
    for (auto& [size, font] : m_fonts)
        TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font& FontMetrics::FontOfSize(float pixelSize) const {
    // As the painter does: whole pixel sizes, at least 4.
    const int size = std::max(4, static_cast<int>(std::lround(pixelSize)));
    auto [it, added] = m_fonts.try_emplace(size, nullptr);
    // A failed open leaves its null entry behind, so later calls for this size throw without
    // trying again.
    if (added) it->second = TTF_OpenFont(engine::render::DefaultFontFile().string().c_str(), size);
    if (!it->second) throw std::runtime_error(std::string("cannot open the game's font: ") + TTF_GetError());
    return *it->second;
}

float FontMetrics::Width(std::string_view text, float pixelSize) const {
    int width = 0, height = 0;
    TTF_SizeUTF8(&FontOfSize(pixelSize), std::string(text).c_str(), &width, &height);
    return static_cast<float>(width);
}

float FontMetrics::LineHeight(float pixelSize) const {
    return static_cast<float>(TTF_FontLineSkip(&FontOfSize(pixelSize)));
}

}  // namespace testing_support
