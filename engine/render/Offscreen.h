#pragma once
// A frame drawn without any window or display: the OpenGL renderer in an EGL context of its own (Mesa's
// surfaceless platform), into a framebuffer in memory. It draws draw lists, reads pixels back and writes PNG
// files.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/GlApi.h"

namespace engine::render {

namespace gl {
class EglContext;
class Renderer;
struct FrameStats;
}  // namespace gl

class Offscreen {
public:
    // [Limit: 1..16384 each] else std::invalid_argument naming the size. Throws std::runtime_error saying
    // why when no OpenGL context of `api` or no framebuffer can be made.
    Offscreen(int width, int height, gl::GlApi api = gl::GlApi::Desktop);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Draws the list and reads the frame back.
    void Paint(const DrawList& list);
    // Draw calls and meshes of the last Paint.
    const gl::FrameStats& stats() const;
    // Colour of a pixel, (0, 0) at the top-left corner as in the PNG; outside the buffer: transparent.
    Color PixelAt(int x, int y) const;
    // Writes the buffer as a PNG file. False, with `error` set to a message naming the file, on failure.
    bool WritePng(const std::filesystem::path& file, std::string& error) const;

private:
    int m_width, m_height;
    std::shared_ptr<gl::EglContext> m_context;
    unsigned m_framebuffer = 0, m_color = 0, m_depth = 0;
    std::unique_ptr<gl::Renderer> m_renderer;
    std::vector<std::uint8_t> m_pixels;  // RGBA, top row first
};

}  // namespace engine::render
