#pragma once
// The timing overlay of the desktop window: the frame time, the GPU's time for drawing it and the draw calls
// it took, in a slim panel in the middle of the bottom edge. F3 shows and hides it. The GPU time comes from
// timer queries read a frame late, so asking never waits for the GPU.
#include <array>
#include <string>

#include <epoxy/gl.h>

#include "engine/render/DrawList.h"
#include "engine/render/gl/Renderer.h"

namespace frontend::desktop {

class GpuOverlay {
public:
    static constexpr const char* kToggleKey = "F3";

    GpuOverlay();
    ~GpuOverlay();
    GpuOverlay(const GpuOverlay&) = delete;
    GpuOverlay& operator=(const GpuOverlay&) = delete;

    void Toggle() { m_shown = !m_shown; }
    bool shown() const { return m_shown; }
    // The panel's line of text ("frame 16.7 ms  GPU 2.1 ms  14 draw calls").
    const std::string& line() const { return m_line; }

    // Around the drawing of one frame: `frameSeconds` is the time since the previous frame began.
    void BeginDraw(float frameSeconds, engine::render::DrawList& list);
    void EndDraw(const engine::render::gl::FrameStats& stats);

private:
    bool m_shown = false;
    std::array<GLuint, 2> m_queries{};
    std::array<bool, 2> m_pending{};
    int m_current = 0;
    float m_frameMs = 0, m_gpuMs = 0;
    int m_drawCalls = 0;
    std::string m_line;
};

}  // namespace frontend::desktop
