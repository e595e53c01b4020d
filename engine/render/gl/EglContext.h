#pragma once
// An OpenGL context without any window or display: EGL on Mesa's surfaceless platform, drawing into
// framebuffer objects only. One context of each kind (OpenGL 3.3 core, OpenGL ES 3.0) serves every offscreen
// frame of the process; it is made when the first frame needs it and let go with the last. Both kinds share
// one EGL display.
#include <memory>

#include <epoxy/egl.h>

#include "engine/render/gl/GlApi.h"

namespace engine::render::gl {

class EglContext {
public:
    // The shared context of `api`, made current on this thread. Throws std::runtime_error saying what is
    // missing when EGL, the surfaceless platform or such a context is not available.
    static std::shared_ptr<EglContext> Acquire(GlApi api = GlApi::Desktop);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes the context current again (another context may have been made current meanwhile).
    void MakeCurrent() const;
    GlApi api() const { return m_api; }

private:
    explicit EglContext(GlApi api);

    GlApi m_api;
    std::shared_ptr<const void> m_display;  // held while the context lives
    EGLContext m_context = EGL_NO_CONTEXT;
};

}  // namespace engine::render::gl
