#pragma once
// Paints a draw list with an SDL renderer: the world's triangles through SDL's geometry rendering, UI
// rectangles as blended fills, texts through SDL2_ttf in the DejaVu font, wrapped at the width of their
// rectangle and centred in its height. Rendered texts are kept while they are drawn every frame and
// dropped once a frame goes by without them.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/DrawList.h"

namespace engine::render {

// The font texts are drawn in.
std::filesystem::path DefaultFontFile();

class SdlPainter {
public:
    // `renderer` must outlive the painter. Without the font file, texts are left out (logged once).
    explicit SdlPainter(SDL_Renderer& renderer, std::filesystem::path fontFile = DefaultFontFile());
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears the target to the list's background and paints the list over it (no present).
    void Paint(const DrawList& list);

private:
    struct TextKey {
        std::string text;
        int pixelSize;
        std::uint32_t rgba;
        int wrapWidth;
        TextAlignment alignment;
        bool operator<(const TextKey& other) const {
            return std::tie(pixelSize, rgba, wrapWidth, alignment, text) <
                   std::tie(other.pixelSize, other.rgba, other.wrapWidth, other.alignment, other.text);
        }
    };
    struct RenderedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool usedThisFrame = true;
    };

    void PaintWorld(const DrawList& list);
    void PaintRect(const UiDraw& draw, float screenHeight);
    void PaintText(const UiDraw& draw, float screenHeight);
    void PaintShape(const UiDraw& draw, float screenHeight);
    TTF_Font* FontOfSize(int pixelSize);
    RenderedText* Render(const UiDraw& draw, int pixelSize);
    void DropUnusedTexts();

    SDL_Renderer& m_renderer;
    std::filesystem::path m_fontFile;
    bool m_ttfReady = false;
    bool m_fontMissingLogged = false;
    std::map<int, TTF_Font*> m_fonts;
    std::map<TextKey, RenderedText> m_texts;
    std::vector<SDL_Vertex> m_vertices;  // kept for its capacity
};

}  // namespace engine::render
