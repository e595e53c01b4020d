#pragma once
// Pictures of the window for the game's share screen: a picture asked for during a frame is read from the
// window right after that frame is drawn, so it shows what the player saw.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/games/ScreenCapture.h"

namespace frontend::desktop {

class WindowCapture : public platform::ScreenCapture {
public:
    // Creates the picture's folder; the picture itself is written by the next AfterDraw.
    std::string WritePng(const std::filesystem::path& file) override;
    // Call with the window's drawn size after each frame is drawn, before the swap.
    void AfterDraw(int width, int height);

private:
    std::vector<std::filesystem::path> m_asked;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace frontend::desktop
