/*
 * Queues the picture files asked for during a frame and writes them all from one read of the
 * window's pixels once it is drawn.
 */
#include "frontend/desktop/WindowCapture.h"

#include <system_error>

#include "engine/base/Log.h"
#include "engine/render/gl/FramePixels.h"

namespace frontend::desktop {

std::string WindowCapture::WritePng(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
    m_asked.push_back(file);
    return {};
}

void WindowCapture::AfterDraw(int width, int height) {
    if (m_asked.empty()) return;
    engine::render::gl::ReadPixelsTopFirst(0, width, height, m_pixels);
    for (const std::filesystem::path& file : m_asked) {
        const std::string error = engine::render::gl::WritePng(file, width, height, m_pixels);
        if (!error.empty()) engine::log::Error("[Share] {}", error);
    }
    // Failed files are dropped too, so a failure is logged once and not retried; WritePng had
    // already returned an empty string for them.
    m_asked.clear();
}

}  // namespace frontend::desktop
