/*
 * Paints the background, then the world's triangles, then the UI items in list order, so later
 * items cover earlier ones. The list measures y upwards from the bottom and SDL downwards from the
 * top, so each paint step flips y with the screen height. Texts pass through two caches, one of
 * fonts by size and one of finished textures. Paint unmarks the textures first, drawing a text
 * marks its texture, and those still unmarked at the end are destroyed.
 */
#include "engine/render/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine::render {

namespace {

constexpr int kSmallestText = 4;
constexpr int kLargestText = 400;

Uint8 Channel(float value) {
    // Clamping comes first so that the value fits a byte; 0.5 gives 127.5, which rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// Red takes the highest byte and alpha the lowest: opaque red becomes 0xFF0000FF. Colours that
// round to the same bytes share one cached text.
std::uint32_t Packed(const Color& color) {
    const SDL_Color c = ToSdl(color);
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

}  // namespace

std::filesystem::path DefaultFontFile() {
    return VORTHANIX_FONT_FILE;
}

SdlPainter::SdlPainter(SDL_Renderer& renderer, std::filesystem::path fontFile)
    : m_renderer(renderer), m_fontFile(std::move(fontFile)) {
    // SDL2_ttf counts its initialisations, so painters can come and go independently.
    m_ttfReady = TTF_Init() == 0;
    if (!m_ttfReady) log::Error("Text cannot be drawn: {}", TTF_GetError());
}

SdlPainter::~SdlPainter() {
    for (auto& [key, rendered] : m_texts)
        SDL_DestroyTexture(rendered.texture);
    // Sizes whose font failed to open are stored as null. The open ones must be closed before
    // TTF_Quit shuts the library down.
    for (auto& [size, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    if (m_ttfReady) TTF_Quit();
}

void SdlPainter::Paint(const DrawList& list) {
    const SDL_Color background = ToSdl(list.background);
    // Geometry without a texture uses the renderer's draw blend mode, so the world is painted
    // unblended; blending is switched on afterwards for the UI.
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&m_renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(&m_renderer);
    PaintWorld(list);
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
    for (auto& [key, rendered] : m_texts)
        rendered.usedThisFrame = false;
    for (const UiDraw& draw : list.ui) {
        switch (draw.kind) {
            case UiDraw::Kind::Rect:
                PaintRect(draw, list.screenSize.y);
                break;
            case UiDraw::Kind::Text:
                PaintText(draw, list.screenSize.y);
                break;
            case UiDraw::Kind::Shape:
                PaintShape(draw, list.screenSize.y);
                break;
        }
    }
    DropUnusedTexts();
}

void SdlPainter::PaintWorld(const DrawList& list) {
    if (list.world.empty()) return;
    m_vertices.resize(list.world.size());
    for (std::size_t i = 0; i < list.world.size(); ++i) {
        const DrawVertex& vertex = list.world[i];
        m_vertices[i] = {
            {vertex.position.x, list.screenSize.y - vertex.position.y}, ToSdl(vertex.color), {0, 0}};
    }
    // Without an index list, each run of three vertices forms one triangle.
    SDL_RenderGeometry(&m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()), nullptr,
                       0);
}

void SdlPainter::PaintRect(const UiDraw& draw, float screenHeight) {
    const SDL_Color color = ToSdl(draw.color);
    SDL_SetRenderDrawColor(&m_renderer, color.r, color.g, color.b, color.a);
    // SDL places a rectangle by its top edge, hence max().y: on a screen 600 high, one spanning y
    // 100 to 150 starts at 600 - 150 = 450.
    const SDL_FRect rect{draw.rect.min.x, screenHeight - draw.rect.max().y, draw.rect.size.x,
                         draw.rect.size.y};
    SDL_RenderFillRectF(&m_renderer, &rect);
}

void SdlPainter::PaintShape(const UiDraw& draw, float screenHeight) {
    const SDL_Color color = ToSdl(draw.color);
    m_vertices.resize(draw.triangles.size());
    for (std::size_t i = 0; i < draw.triangles.size(); ++i)
        m_vertices[i] = {{draw.triangles[i].x, screenHeight - draw.triangles[i].y}, color, {0, 0}};
    SDL_RenderGeometry(&m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()), nullptr,
                       0);
}

void SdlPainter::PaintText(const UiDraw& draw, float screenHeight) {
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(draw.pixelSize)), kSmallestText, kLargestText);
    RenderedText* rendered = Render(draw, pixelSize);
    if (!rendered) return;
    float left = draw.rect.min.x;
    if (draw.alignment == TextAlignment::Center)
        left = draw.rect.center().x - rendered->width * 0.5f;
    else if (draw.alignment == TextAlignment::Right)
        left = draw.rect.max().x - static_cast<float>(rendered->width);
    // Half the texture's height is taken off the flipped centre: with a screen height of 600, a
    // centre at 125 and a texture 30 high, the top is 600 - 125 - 15 = 460.
    const float top = screenHeight - draw.rect.center().y - rendered->height * 0.5f;
    // Whole-pixel corners and the texture's own size keep the glyphs from being resampled and
    // blurred.
    const SDL_FRect target{std::round(left), std::round(top), static_cast<float>(rendered->width),
                           static_cast<float>(rendered->height)};
    SDL_RenderCopyF(&m_renderer, rendered->texture, nullptr, &target);
}

TTF_Font* SdlPainter::FontOfSize(int pixelSize) {
    if (!m_ttfReady) return nullptr;
    auto [it, added] = m_fonts.try_emplace(pixelSize, nullptr);
    // A failed open leaves its null entry in the map, so that size is not tried again every frame.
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

SdlPainter::RenderedText* SdlPainter::Render(const UiDraw& draw, int pixelSize) {
    // Rounding down keeps lines inside the rectangle: 120.7 wraps at 120. A width of 0 makes
    // SDL_ttf break lines only at newlines.
    const int wrapWidth = std::max(0, static_cast<int>(std::floor(draw.rect.size.x)));
    TextKey key{draw.text, pixelSize, Packed(draw.color), wrapWidth, draw.alignment};
    if (auto it = m_texts.find(key); it != m_texts.end()) {
        it->second.usedThisFrame = true;
        return &it->second;
    }
    TTF_Font* font = FontOfSize(pixelSize);
    if (!font) return nullptr;
    // The alignment is a setting of the font object, which all texts of this size share, so it is
    // set before each rendering.
    TTF_SetFontWrappedAlign(font, draw.alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : draw.alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, draw.text.c_str(), ToSdl(draw.color), wrapWidth);
    // A failed rendering is not cached, so the text is left out now and tried again at the next
    // Paint.
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&m_renderer, surface);
    RenderedText rendered{texture, surface->w, surface->h, true};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Map entries stay put when others are added, so the returned pointer holds until the entry is
    // erased.
    return &m_texts.emplace(std::move(key), rendered).first->second;
}

void SdlPainter::DropUnusedTexts() {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (it->second.usedThisFrame) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        // erase returns the entry after the removed one, which keeps the loop's iterator valid.
        it = m_texts.erase(it);
    }
}

}  // namespace engine::render
