/*
 * Reads a framebuffer into memory as RGBA bytes and writes such bytes to a PNG file. Both
 * functions use tightly packed rows of four bytes a pixel, top row first, so the output of one
 * fits the other.
 */
#include "engine/render/gl/FramePixels.h"

#include <cstring>

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace engine::render::gl {

void ReadPixelsTopFirst(unsigned framebuffer, int width, int height, std::vector<std::uint8_t>& pixels) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    pixels.resize(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Leaves the window's framebuffer bound, not the one bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL's rows run bottom to top.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = pixels.data() + y * row;
        std::uint8_t* bottom = pixels.data() + (height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

std::string WritePng(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& pixels) {
    if (stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4) == 0)
        return "cannot write the PNG file " + file.string();
    return {};
}

}  // namespace engine::render::gl
