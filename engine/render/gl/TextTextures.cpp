#include "engine/render/gl/TextTextures.h"

#include <vector>

#include "engine/base/Log.h"

namespace engine::render {

std::filesystem::path DefaultFontFile() {
    return VORTHANIX_FONT_FILE;
}

}  // namespace engine::render

namespace engine::render::gl {

TextTextures::TextTextures(std::filesystem::path fontFile) : m_fontFile(std::move(fontFile)) {
    // SDL2_ttf counts its initialisations, so renderers can come and go independently.
    m_ttfReady = TTF_Init() == 0;
    if (!m_ttfReady) log::Error("Text cannot be drawn: {}", TTF_GetError());
    glGenTextures(1, &m_atlas);
    glBindTexture(GL_TEXTURE_2D, m_atlas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::vector<unsigned char> white(kWhiteBlock * kWhiteBlock * 4, 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteBlock, kWhiteBlock, GL_RGBA, GL_UNSIGNED_BYTE,
                    white.data());
    Empty();
}

TextTextures::~TextTextures() {
    glDeleteTextures(1, &m_atlas);
    for (auto& [size, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    if (m_ttfReady) TTF_Quit();
}

TTF_Font* TextTextures::FontOfSize(int pixelSize) {
    if (!m_ttfReady) return nullptr;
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

const TextTexture* TextTextures::Find(const std::string& text, int pixelSize, int wrapWidth,
                                      TextAlignment alignment) {
    const auto it = m_texts.find(Key{text, pixelSize, wrapWidth, alignment});
    if (it == m_texts.end()) return nullptr;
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
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, wrapWidth);
    if (!drawn) return nullptr;
    // Bytes in R, G, B, A order whatever the machine, as GL_RGBA reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    return rgba;
}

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
    m_shelfLeft = m_shelfHeight = kWhiteBlock + 1;
}

const TextTexture* TextTextures::Place(SDL_Surface* drawn, Key key) {
    const int width = drawn->w, height = drawn->h;
    if (!Fits(width, height)) {  // larger than the whole atlas
        SDL_FreeSurface(drawn);
        return nullptr;
    }
    if (m_shelfLeft + width > kAtlasSize || m_shelfTop + std::max(m_shelfHeight, height) > kAtlasSize) {
        m_shelfTop += m_shelfHeight;
        m_shelfLeft = m_shelfHeight = 0;
    }
    TextTexture placed{m_atlas, m_shelfLeft, m_shelfTop, width, height};
    glBindTexture(GL_TEXTURE_2D, m_atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, drawn->pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, placed.x, placed.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    drawn->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(drawn);
    // One pixel apart, so that neighbours never bleed into each other.
    m_shelfLeft += width + 1;
    m_shelfHeight = std::max(m_shelfHeight, height + 1);
    return &m_texts.emplace(std::move(key), Entry{placed, true}).first->second.texture;
}

void TextTextures::EndFrame() {
    // Texts not drawn this frame give up their entries; their pixels stay until the atlas is emptied.
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            it = m_texts.erase(it);
        }
    }
}

}  // namespace engine::render::gl
