#pragma once
// Texts as GL textures drawn by SDL2_ttf in the DejaVu font, white on clear so that one texture serves every
// colour (the UI quad tints it), wrapped at the width of their rectangle. A texture is kept while its text
// is drawn every frame and let go once a frame goes by without it.
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include "engine/ui/Text.h"

namespace engine::render {

// The font texts are drawn in.
std::filesystem::path DefaultFontFile();

}  // namespace engine::render

namespace engine::render::gl {

struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;
};

class TextTextures {
public:
    // Without the font file, texts are left out (logged once).
    explicit TextTextures(std::filesystem::path fontFile = DefaultFontFile());
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The texture of `text` at `pixelSize`, wrapped at `wrapWidth` pixels; nullptr when it cannot be made.
    const TextTexture* Get(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment);
    // Ends a frame: textures not asked for since the last call are deleted.
    void EndFrame();

private:
    struct Key {
        std::string text;
        int pixelSize;
        int wrapWidth;
        TextAlignment alignment;
        bool operator<(const Key& other) const {
            return std::tie(pixelSize, wrapWidth, alignment, text) <
                   std::tie(other.pixelSize, other.wrapWidth, other.alignment, other.text);
        }
    };
    struct Entry {
        TextTexture texture;
        bool used = true;
    };
    TTF_Font* FontOfSize(int pixelSize);

    std::filesystem::path m_fontFile;
    bool m_ttfReady = false;
    bool m_fontMissingLogged = false;
    std::map<int, TTF_Font*> m_fonts;
    std::map<Key, Entry> m_texts;
};

}  // namespace engine::render::gl
