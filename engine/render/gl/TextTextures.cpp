#include "engine/render/gl/TextTextures.h"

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
}

TextTextures::~TextTextures() {
    for (auto& [key, entry] : m_texts)
        glDeleteTextures(1, &entry.texture.texture);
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

const TextTexture* TextTextures::Get(const std::string& text, int pixelSize, int wrapWidth,
                                     TextAlignment alignment) {
    Key key{text, pixelSize, wrapWidth, alignment};
    if (auto it = m_texts.find(key); it != m_texts.end()) {
        it->second.used = true;
        return &it->second.texture;
    }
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
    if (!rgba) return nullptr;
    TextTexture made{0, rgba->w, rgba->h};
    glGenTextures(1, &made.texture);
    glBindTexture(GL_TEXTURE_2D, made.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &m_texts.emplace(std::move(key), Entry{made, true}).first->second.texture;
}

void TextTextures::EndFrame() {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture.texture);
        it = m_texts.erase(it);
    }
}

}  // namespace engine::render::gl
