#include "frontend/desktop/GpuOverlay.h"

#include <cmath>

#include <fmt/format.h>

namespace frontend::desktop {

namespace {
// Each new figure moves the shown one this share of the way, so that the numbers can be read.
constexpr float kSmoothing = 0.1f;
const engine::Color kPanel{0.0f, 0.0f, 0.0f, 0.75f};
const engine::Color kText{0.7f, 1.0f, 0.7f, 1.0f};
constexpr std::string_view kPath = "/GpuOverlay";
constexpr glm::vec2 kPanelSize{340.0f, 20.0f};
}  // namespace

GpuOverlay::GpuOverlay() {
    glGenQueries(2, m_queries.data());
}

GpuOverlay::~GpuOverlay() {
    glDeleteQueries(2, m_queries.data());
}

void GpuOverlay::BeginDraw(float frameSeconds, engine::render::DrawList& list) {
    m_frameMs += (frameSeconds * 1000.0f - m_frameMs) * kSmoothing;
    // The query of the frame before last has had a whole frame to finish.
    const int previous = 1 - m_current;
    if (m_pending[previous]) {
        GLint available = 0;
        glGetQueryObjectiv(m_queries[previous], GL_QUERY_RESULT_AVAILABLE, &available);
        if (available) {
            GLuint64 nanoseconds = 0;
            glGetQueryObjectui64v(m_queries[previous], GL_QUERY_RESULT, &nanoseconds);
            m_gpuMs += (static_cast<float>(nanoseconds) * 1e-6f - m_gpuMs) * kSmoothing;
            m_pending[previous] = false;
        }
    }
    if (!m_pending[m_current]) glBeginQuery(GL_TIME_ELAPSED, m_queries[m_current]);
    if (!m_shown) return;
    m_line = fmt::format("frame {:.1f} ms  GPU {:.1f} ms  {} draw calls", m_frameMs, m_gpuMs, m_drawCalls);
    // A slim bar along the bottom edge, in the middle: the HUD's figures sit in the top corners, the touch
    // controls stand in the bottom corners a little above the edge, and menu buttons end above it.
    const engine::Rect panel{{std::floor((list.screenSize.x - kPanelSize.x) / 2.0f), 0.0f}, kPanelSize};
    list.AddUi(engine::render::UiDraw::Kind::Rect, kPath, panel, kPanel);
    engine::render::UiDraw& text = list.AddUi(engine::render::UiDraw::Kind::Text, kPath, panel, kText);
    text.text = m_line;
    text.pixelSize = 14;
}

void GpuOverlay::EndDraw(const engine::render::gl::FrameStats& stats) {
    if (!m_pending[m_current]) {
        glEndQuery(GL_TIME_ELAPSED);
        m_pending[m_current] = true;
    }
    m_drawCalls = stats.drawCalls;
    m_current = 1 - m_current;
}

}  // namespace frontend::desktop
