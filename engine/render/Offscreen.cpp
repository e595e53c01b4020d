#include "engine/render/Offscreen.h"

#include <stdexcept>

#include <SDL.h>
#include <stb_image_write.h>

#include "engine/render/SdlPainter.h"

namespace engine::render {

namespace {
constexpr int kLargestSide = 16384;
}

Offscreen::Offscreen(int width, int height) {
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
        throw std::invalid_argument("an offscreen frame must be 1 to " + std::to_string(kLargestSide) +
                                    " pixels a side, not " + std::to_string(width) + "x" +
                                    std::to_string(height));
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        const std::string reason = SDL_GetError();
        if (m_surface) SDL_FreeSurface(m_surface);
        throw std::runtime_error("cannot make an offscreen frame: " + reason);
    }
    m_painter = std::make_unique<SdlPainter>(*m_renderer);
}

Offscreen::~Offscreen() {
    m_painter.reset();
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
}

int Offscreen::width() const {
    return m_surface->w;
}

int Offscreen::height() const {
    return m_surface->h;
}

void Offscreen::Paint(const DrawList& list) {
    m_painter->Paint(list);
    SDL_RenderPresent(m_renderer);
}

Color Offscreen::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return Color::Clear();
    const auto* row =
        static_cast<const Uint8*>(m_surface->pixels) + static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
    const Uint8* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

bool Offscreen::WritePng(const std::filesystem::path& file, std::string& error) const {
    if (stbi_write_png(file.string().c_str(), width(), height(), 4, m_surface->pixels, m_surface->pitch) ==
        0) {
        error = "cannot write the PNG file " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine::render
