#include "engine/render/gl/EglContext.h"

#include <stdexcept>
#include <string>

namespace engine::render::gl {

namespace {

std::string EglError(const char* what) {
    return std::string("cannot draw offscreen: ") + what + " (EGL error 0x" + [] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(eglGetError()));
        return std::string(hex);
    }() + ")";
}

}  // namespace

std::shared_ptr<EglContext> EglContext::Acquire() {
    static std::weak_ptr<EglContext> shared;
    std::shared_ptr<EglContext> context = shared.lock();
    if (!context) {
        context.reset(new EglContext());
        shared = context;
    }
    context->MakeCurrent();
    return context;
}

EglContext::EglContext() {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        throw std::runtime_error(
            "cannot draw offscreen: EGL has no surfaceless platform (install libegl1-mesa-dev and "
            "libgl1-mesa-dri)");
    m_display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, &major, &minor))
        throw std::runtime_error(EglError("the surfaceless EGL display does not start"));
    try {
        if (!eglBindAPI(EGL_OPENGL_API)) throw std::runtime_error(EglError("EGL offers no OpenGL"));
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint found = 0;
        if (!eglChooseConfig(m_display, configAttributes, &config, 1, &found) || found < 1)
            throw std::runtime_error(EglError("no EGL configuration draws with OpenGL"));
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                            3,
                                            EGL_CONTEXT_MINOR_VERSION,
                                            3,
                                            EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                            EGL_NONE};
        m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttributes);
        if (m_context == EGL_NO_CONTEXT) throw std::runtime_error(EglError("no OpenGL 3.3 core context"));
    } catch (...) {
        eglTerminate(m_display);
        throw;
    }
}

EglContext::~EglContext() {
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
    eglTerminate(m_display);
}

void EglContext::MakeCurrent() const {
    if (eglGetCurrentContext() == m_context) return;
    if (!eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context))
        throw std::runtime_error(EglError("the offscreen context cannot be made current"));
}

}  // namespace engine::render::gl
