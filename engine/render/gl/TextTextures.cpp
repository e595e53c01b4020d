/*
 * Rasterises strings with SDL2_ttf and packs them, row by row, into one RGBA texture, remembering
 * each place under a key of text, size, wrap width, alignment and markup. A lookup tries Find
 * first; on a miss Draw or DrawRich makes a surface, Fits tests for room and Place uploads it and
 * records where it went. If there is no room, the caller's callback runs before Empty forgets the
 * places, since coordinates handed out earlier no longer hold afterwards. EndFrame closes each
 * round by dropping entries that were not asked for. A GL context must be current from
 * construction to destruction.
 */
#include "engine/render/gl/TextTextures.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/RichText.h"

namespace engine::render {

std::filesystem::path DefaultFontFile() {
    return VORTHANIX_FONT_FILE;
}

}  // namespace engine::render

namespace engine::render::gl {

TextTextures::TextTextures(std::filesystem::path fontFile) : m_fontFile(std::move(fontFile)) {
    // SDL2_ttf counts its initialisations, so renderers can come and go independently.
    m_ttfReady = TTF_Init() == 0;
    // The object stays usable after this failure: FontOfSize returns null and texts are left out,
    // while the atlas and its white block still serve plain shapes.
    if (!m_ttfReady) log::Error("Text cannot be drawn: {}", TTF_GetError());
    glGenTextures(1, &m_atlas);
    glBindTexture(GL_TEXTURE_2D, m_atlas);
    // The null pointer reserves storage without filling it, so a texel is undefined until some
    // upload covers it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one level only; GL's default minifying filter expects mipmaps and would
    // leave it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Opaque white, 4 by 4 pixels. kWhiteUv is 2/2048, the middle of the block, so a sample there
    // has white on all sides and the tint comes through unchanged.
    const std::vector<unsigned char> white(kWhiteBlock * kWhiteBlock * 4, 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteBlock, kWhiteBlock, GL_RGBA, GL_UNSIGNED_BYTE,
                    white.data());
    // Sets the first free place beside the white block; the members' own zeros would put the first
    // text on top of it.
    Empty();
}

TextTextures::~TextTextures() {
    glDeleteTextures(1, &m_atlas);
    // A size whose font failed to open is stored as null, hence the test. The fonts have to be
    // closed before TTF_Quit.
    for (auto& [size, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    if (m_ttfReady) TTF_Quit();
}

TTF_Font* TextTextures::FontOfSize(int pixelSize) {
    if (!m_ttfReady) return nullptr;
    // The null goes in before the font is opened, so a size that fails is remembered and not tried
    // again at each request. The log flag is shared by all sizes.
    auto [it, added] = m_fonts.try_emplace(pixelSize, nullptr);
    if (added) {
        it->second = TTF_OpenFont(m_fontFile.string().c_str(), pixelSize);
        if (!it->second && !m_fontMissingLogged) {
            m_fontMissingLogged = true;
            log::Error("Cannot open the font {}: {}; texts are left out", m_fontFile.string(),
                       TTF_GetError());
        }
    }
    return it->second;
}

const TextTexture* TextTextures::Find(const Key& key) {
    const auto it = m_texts.find(key);
    if (it == m_texts.end()) return nullptr;
    // This mark is what carries the entry through the next EndFrame. The returned pointer stays
    // valid as other texts are added, because map nodes do not move, and ends with the entry's
    // removal.
    it->second.used = true;
    return &it->second.texture;
}

SDL_Surface* TextTextures::Draw(const std::string& text, int pixelSize, int wrapWidth,
                                TextAlignment alignment) {
    TTF_Font* font = FontOfSize(pixelSize);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_CENTER);
    // The alignment set above stays with the font, so it is set anew for each drawing. A wrap
    // width of 0 breaks at new lines only.
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, wrapWidth);
    if (!drawn) return nullptr;
    // Bytes in R, G, B, A order whatever the machine, as GL_RGBA reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed whether or not the conversion worked; a failed one passes its null on to the caller.
    SDL_FreeSurface(drawn);
    return rgba;
}

namespace {
// A stretch of one style on one line of a rich text.
struct Piece {
    std::string text;
    int style = TTF_STYLE_NORMAL;
    int width = 0;
};
struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};

int StyleOf(const RichTextRun& run) {
    return (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0);
}

// Leaves the font in `style`; DrawRich sets it back to normal when it is done.
int Measure(TTF_Font* font, const std::string& text, int style) {
    TTF_SetFontStyle(font, style);
    int width = 0, height = 0;
    TTF_SizeUTF8(font, text.c_str(), &width, &height);
    return width;
}

// The lines of a rich text, broken at spaces so that none is wider than `wrapWidth` (0: no limit) unless a
// single word is, and at every new line.
std::vector<Line> LayOut(TTF_Font* font, std::string_view text, int wrapWidth) {
    // Starts with one line, so an empty text still has a height.
    std::vector<Line> lines(1);
    // The word being gathered. It holds several pieces when the style changes inside it, and they
    // move to a new line together.
    std::vector<Piece> word;
    int wordWidth = 0;
    Piece space;
    bool spaceBefore = false;
    auto endWord = [&] {
        if (word.empty()) return;
        Line& line = lines.back();
        const bool first = line.pieces.empty();
        // With a limit of 100, a line of 60 and a space of 5, a word of 35 just fits and one of 40
        // starts a new line. The space before a wrapped word is dropped.
        if (!first && wrapWidth > 0 && line.width + space.width + wordWidth > wrapWidth) {
            lines.emplace_back();
        } else if (!first && spaceBefore) {
            line.pieces.push_back(space);
            line.width += space.width;
        }
        // The last line is looked up again because emplace_back may have moved the lines and left
        // `line` dangling.
        for (Piece& piece : word)
            lines.back().pieces.push_back(std::move(piece));
        lines.back().width += wordWidth;
        word.clear();
        wordWidth = 0;
        spaceBefore = false;
    };
    for (const RichTextRun& run : ParseRichText(text)) {
        const int style = StyleOf(run);
        std::size_t start = 0;
        // Runs one step past the end, so that the run's last piece is closed by the same code.
        // Going byte by byte is fine in UTF-8, where a space or new line byte is never part of a
        // longer character.
        for (std::size_t i = 0; i <= run.text.size(); ++i) {
            const bool breaks = i < run.text.size() && (run.text[i] == ' ' || run.text[i] == '\n');
            if (i < run.text.size() && !breaks) continue;
            if (i > start) {
                Piece piece{std::string(run.text.substr(start, i - start)), style, 0};
                piece.width = Measure(font, piece.text, style);
                wordWidth += piece.width;
                word.push_back(std::move(piece));
            }
            start = i + 1;
            // The end of a run does not end the word: the next run may continue it in another
            // style.
            if (!breaks) continue;
            endWord();
            if (run.text[i] == '\n') {
                // Two new lines in a row leave a line without pieces, which DrawRich still gives
                // its full height.
                lines.emplace_back();
            } else {
                // Only noted here: endWord adds it once a further word follows on the same line.
                // Several spaces therefore count as one, and those at either end of a line vanish.
                space = {" ", style, Measure(font, " ", style)};
                spaceBefore = true;
            }
        }
    }
    endWord();
    return lines;
}
}  // namespace

SDL_Surface* TextTextures::DrawRich(const Key& key) {
    TTF_Font* font = FontOfSize(key.pixelSize);
    if (!font) return nullptr;
    const std::vector<Line> lines = LayOut(font, key.text, key.wrapWidth);
    // At least one pixel, so that a text without any pieces still gives a surface of valid size.
    int width = 1;
    for (const Line& line : lines)
        width = std::max(width, line.width);
    const int lineHeight = TTF_FontLineSkip(font);
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, width, lineHeight * static_cast<int>(lines.size()),
                                                        32, SDL_PIXELFORMAT_RGBA32);
    if (!drawn) return nullptr;
    SDL_FillRect(drawn, nullptr, 0);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        // In a surface 120 wide, a line of 80 starts at 0, 40 or 20 for left, right or centred.
        int x = key.alignment == TextAlignment::Left    ? 0
                : key.alignment == TextAlignment::Right ? width - line.width
                                                        : (width - line.width) / 2;
        for (const Piece& piece : line.pieces) {
            TTF_SetFontStyle(font, piece.style);
            if (SDL_Surface* part = TTF_RenderUTF8_Blended(font, piece.text.c_str(), {255, 255, 255, 255})) {
                // Copied, not blended: the atlas keeps white with the letters' coverage in alpha.
                SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
                // The blit may change `to` when it clips, so the running position is kept in `x`.
                // It advances by the measured width even if a piece could not be drawn.
                SDL_Rect to{x, static_cast<int>(row) * lineHeight, part->w, part->h};
                SDL_BlitSurface(part, nullptr, drawn, &to);
                SDL_FreeSurface(part);
            }
            x += piece.width;
        }
    }
    // The plain texts share the font.
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    return drawn;
}

// Place repeats the first test to choose the shelf, so the two must stay in step.
bool TextTextures::Fits(int width, int height) const {
    if (m_shelfLeft + width <= kAtlasSize && m_shelfTop + std::max(m_shelfHeight, height) <= kAtlasSize)
        return true;
    // Or on a new shelf below this one.
    return width <= kAtlasSize && m_shelfTop + m_shelfHeight + height <= kAtlasSize;
}

void TextTextures::Empty() {
    m_texts.clear();
    // The first shelf starts after the white block.
    m_shelfTop = 0;
    // Both become 5: the first text lands at x 5, y 0, and the next shelf starts at row 5 or
    // lower, clear of the white block.
    m_shelfLeft = m_shelfHeight = kWhiteBlock + 1;
}

const TextTexture* TextTextures::Place(SDL_Surface* drawn, Key key) {
    // Takes over `drawn` and frees it on both ways out.
    const int width = drawn->w, height = drawn->h;
    if (!Fits(width, height)) {  // larger than the whole atlas
        SDL_FreeSurface(drawn);
        return nullptr;
    }
    // Fits has passed, so if this shelf has no room a new one below it does.
    if (m_shelfLeft + width > kAtlasSize || m_shelfTop + std::max(m_shelfHeight, height) > kAtlasSize) {
        m_shelfTop += m_shelfHeight;
        m_shelfLeft = m_shelfHeight = 0;
    }
    TextTexture placed{m_atlas, m_shelfLeft, m_shelfTop, width, height};
    glBindTexture(GL_TEXTURE_2D, m_atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows may be padded, so GL is told their real length in pixels: a pitch of 1024 bytes is 256
    // pixels.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, drawn->pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, placed.x, placed.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    drawn->pixels);
    // This setting belongs to the context and would skew later uploads from other code.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(drawn);
    // One pixel apart, so that neighbours never bleed into each other.
    m_shelfLeft += width + 1;
    // The extra row keeps shelves apart too: a text 30 high makes the shelf at least 31.
    m_shelfHeight = std::max(m_shelfHeight, height + 1);
    // Starts as used, so the text outlives the EndFrame of the frame it was made in.
    return &m_texts.emplace(std::move(key), Entry{placed, true}).first->second.texture;
}

void TextTextures::EndFrame() {
    // Texts not drawn this frame give up their entries; their pixels stay until the atlas is emptied.
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        // Clearing the mark makes the text prove itself again: it must be asked for before the
        // next call to stay.
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            it = m_texts.erase(it);
        }
    }
}

}  // namespace engine::render::gl
