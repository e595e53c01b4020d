#pragma once
// Taking a picture of the screen as the player sees it. Only a front-end that draws can install one; without
// it there is nothing to take.
#include <filesystem>
#include <string>

namespace platform {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Writes the last drawn frame as a PNG file. Returns an empty string on success, else what went wrong.
    virtual std::string WritePng(const std::filesystem::path& file) = 0;
};

}  // namespace platform
