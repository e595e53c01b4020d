#pragma once
// An OpenGL 3.3 core context without any window or display: EGL on Mesa's surfaceless platform, drawing
// into framebuffer objects only. One context serves every offscreen frame of the process; it is made when
// the first frame needs it and let go with the last.
#include <memory>

#include <epoxy/egl.h>

namespace engine::render::gl {

class EglContext {
public:
    // The shared context, made current on this thread. Throws std::runtime_error saying what is missing
    // when EGL, the surfaceless platform or an OpenGL 3.3 context is not available.
    static std::shared_ptr<EglContext> Acquire();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes the context current again (another context may have been made current meanwhile).
    void MakeCurrent() const;

private:
    EglContext();

    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
};

}  // namespace engine::render::gl
