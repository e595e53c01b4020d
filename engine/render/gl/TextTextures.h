#pragma once
// Texts drawn by SDL2_ttf in the DejaVu font (rich texts with their bold and italic runs), wrapped at the
// width of their rectangle, packed into one atlas
// texture, white on clear so that one drawing serves every colour (the UI quad tints it). Every text of a
// frame then comes from the same texture and the UI needs few draw calls. A text keeps its place while it
// is drawn every frame; when the atlas is full, it is emptied and refilled with the texts still asked for.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include "engine/ui/Text.h"

namespace engine::render {

// The font texts are drawn in.
std::filesystem::path DefaultFontFile();

}  // namespace engine::render

namespace engine::render::gl {

// Where a text lies in the atlas, in pixels (rows top to bottom).
struct TextTexture {
    GLuint texture = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

class TextTextures {
public:
    // Without the font file, texts are left out (logged once).
    explicit TextTextures(std::filesystem::path fontFile = DefaultFontFile());
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    static constexpr int kAtlasSize = 2048;

    // The place of `text` at `pixelSize`, wrapped at `wrapWidth` pixels (`richText`: its tags are markup);
    // nullptr when it cannot be drawn (or is larger than the atlas). `beforeEmptying` runs before a full
    // atlas is emptied, so that what was taken from it can be drawn first.
    template <typename BeforeEmptying>
    const TextTexture* Get(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment,
                           bool richText, BeforeEmptying&& beforeEmptying) {
        const Key key{text, pixelSize, wrapWidth, alignment, richText};
        if (const TextTexture* known = Find(key)) return known;
        SDL_Surface* drawn = richText ? DrawRich(key) : Draw(text, pixelSize, wrapWidth, alignment);
        if (!drawn) return nullptr;
        if (!Fits(drawn->w, drawn->h)) {
            beforeEmptying();
            Empty();
        }
        return Place(drawn, key);
    }
    GLuint atlas() const { return m_atlas; }
    // The atlas keeps a white block in its corner, so that plain shapes draw from the same texture as texts:
    // the texture coordinate of its middle.
    static constexpr float kWhiteUv = 2.0f / kAtlasSize;

    // Ends a frame: the places of texts not asked for since the last call are given up.
    void EndFrame();

private:
    struct Key {
        std::string text;
        int pixelSize;
        int wrapWidth;
        TextAlignment alignment;
        bool richText;
        bool operator<(const Key& other) const {
            return std::tie(pixelSize, wrapWidth, alignment, richText, text) <
                   std::tie(other.pixelSize, other.wrapWidth, other.alignment, other.richText, other.text);
        }
    };
    struct Entry {
        TextTexture texture;
        bool used = true;
    };
    TTF_Font* FontOfSize(int pixelSize);
    const TextTexture* Find(const Key& key);
    // White on clear, in R, G, B, A bytes; nullptr when it cannot be drawn.
    SDL_Surface* Draw(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment);
    // The same for a rich text: its runs in their styles, wrapped between words.
    SDL_Surface* DrawRich(const Key& key);
    bool Fits(int width, int height) const;
    void Empty();
    // Copies `drawn` (then freed) into the atlas, if it fits.
    const TextTexture* Place(SDL_Surface* drawn, Key key);

    std::filesystem::path m_fontFile;
    bool m_ttfReady = false;
    bool m_fontMissingLogged = false;
    std::map<int, TTF_Font*> m_fonts;
    std::map<Key, Entry> m_texts;
    GLuint m_atlas = 0;
    // The shelf being filled: texts go left to right along a row as high as its highest text.
    int m_shelfTop = 0, m_shelfHeight = 0, m_shelfLeft = 0;
    static constexpr int kWhiteBlock = 4;
};

}  // namespace engine::render::gl
