/*
 * Draws into a framebuffer made of a colour and a depth renderbuffer, and keeps a copy of the
 * pixels in ordinary memory. Paint makes the context current, draws, reads the result back and
 * flips it. PixelAt and WritePng use that copy alone and make no GL calls, so they show the last
 * Paint, or transparent black before the first.
 */
#include "engine/render/Offscreen.h"

#include <cstring>
#include <stdexcept>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "engine/render/gl/EglContext.h"
#include "engine/render/gl/Renderer.h"

namespace engine::render {

namespace {
constexpr int kLargestSide = 16384;
}

Offscreen::Offscreen(int width, int height, gl::GlApi api) : m_width(width), m_height(height) {
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
        throw std::invalid_argument("an offscreen frame must be 1 to " + std::to_string(kLargestSide) +
                                    " pixels a side, not " + std::to_string(width) + "x" +
                                    std::to_string(height));
    m_context = gl::EglContext::Acquire(api);
    glGenRenderbuffers(1, &m_color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A constructor that throws never gets its destructor run, so the GL objects are deleted here
    // before the error goes on, whether the framebuffer was incomplete or the renderer failed to
    // build.
    try {
        if (status != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("cannot make an offscreen frame of " + std::to_string(width) + "x" +
                                     std::to_string(height) + " pixels");
        m_renderer = std::make_unique<gl::Renderer>();
    } catch (...) {
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteRenderbuffers(1, &m_color);
        glDeleteRenderbuffers(1, &m_depth);
        throw;
    }
    m_pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

Offscreen::~Offscreen() {
    // GL calls act on whichever context is current, so this one is selected before the renderer
    // and the GL objects go.
    m_context->MakeCurrent();
    m_renderer.reset();
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_color);
    glDeleteRenderbuffers(1, &m_depth);
}

const gl::FrameStats& Offscreen::stats() const {
    return m_renderer->stats();
}

void Offscreen::Paint(const DrawList& list) {
    m_context->MakeCurrent();
    m_renderer->Draw(list, m_framebuffer, m_width, m_height);
    // glReadPixels reads from the bound framebuffer, so it is bound here whatever Draw left
    // behind.
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Four-byte pixels make each row a multiple of 4, so no padding is added: a width of 3 gives
    // 12 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL's rows run bottom to top; pictures run top to bottom.
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Rows trade places in pairs from the outside in: with a height of 5, rows 0 and 4 swap, then
    // 1 and 3, and row 2 stays.
    for (int y = 0; y < m_height / 2; ++y) {
        std::uint8_t* top = m_pixels.data() + y * row;
        std::uint8_t* bottom = m_pixels.data() + (m_height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

Color Offscreen::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    // In a frame 100 pixels wide, pixel (3, 2) starts at byte (2 * 100 + 3) * 4 = 812.
    const std::uint8_t* pixel = m_pixels.data() + (static_cast<std::size_t>(y) * m_width + x) * 4;
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

bool Offscreen::WritePng(const std::filesystem::path& file, std::string& error) const {
    // The stride equals the row length because rows lie end to end in m_pixels.
    if (stbi_write_png(file.string().c_str(), m_width, m_height, 4, m_pixels.data(), m_width * 4) == 0) {
        error = "cannot write the PNG file " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine::render
