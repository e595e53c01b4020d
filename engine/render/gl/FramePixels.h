#pragma once
// Reading a drawn frame back and keeping it as a picture.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::render::gl {

// The colour of `framebuffer` (0: the window's) as RGBA rows, top row first as pictures run.
// [Limit: width, height > 0]
void ReadPixelsTopFirst(unsigned framebuffer, int width, int height, std::vector<std::uint8_t>& pixels);

// Writes RGBA rows, top row first, as a PNG file. Empty on success, else a message naming the file.
std::string WritePng(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& pixels);

}  // namespace engine::render::gl
