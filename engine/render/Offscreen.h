#pragma once
// A frame buffer in memory with SDL's software renderer: no window and no display needed (it works under
// the dummy video driver). It paints draw lists, reads pixels back and writes PNG files.
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/base/Color.h"
#include "engine/render/DrawList.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::render {

class SdlPainter;

class Offscreen {
public:
    // [Limit: 1..16384 each] else std::invalid_argument naming the size. Throws std::runtime_error when SDL
    // cannot make the buffer.
    Offscreen(int width, int height);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    int width() const;
    int height() const;
    void Paint(const DrawList& list);
    // Colour of a pixel, (0, 0) at the top-left corner as in the PNG; outside the buffer: transparent.
    Color PixelAt(int x, int y) const;
    // Writes the buffer as a PNG file. False, with `error` set to a message naming the file, on failure.
    bool WritePng(const std::filesystem::path& file, std::string& error) const;

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlPainter> m_painter;
};

}  // namespace engine::render
