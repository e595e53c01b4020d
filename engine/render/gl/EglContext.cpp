/*
 * Creates and shares offscreen EGL contexts, at most one living per API kind, on one surfaceless
 * display. Acquire finds or builds the context and makes it current; the constructor takes hold of
 * the display first and the destructor gives it up last. The statics hold only weak pointers, so
 * contexts and display end with their last user. EGL calls here depend on the API bound to the
 * thread, so eglBindAPI comes before the calls that query, create or switch contexts.
 */
#include "engine/render/gl/EglContext.h"

#include <stdexcept>
#include <string>

namespace engine::render::gl {

namespace {

// eglGetError also resets the stored error, so this must run straight after the call that failed,
// before any other EGL call. A failed allocation, for example, ends in "(EGL error 0x3003)".
std::string EglError(const std::string& what) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(eglGetError()));
    return "cannot draw offscreen: " + what + " (EGL error 0x" + hex + ")";
}

EGLenum EglApi(GlApi api) {
    return api == GlApi::Es ? EGL_OPENGL_ES_API : EGL_OPENGL_API;
}

const char* ApiName(GlApi api) {
    return api == GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

// The surfaceless display, initialised while any context holds it: terminating it would end every
// context made on it.
std::shared_ptr<const void> HoldDisplay() {
    static std::weak_ptr<const void> shared;
    if (std::shared_ptr<const void> held = shared.lock()) return held;
    // Asking with EGL_NO_DISPLAY queries the client extensions, which can be read before a display
    // exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        throw std::runtime_error(
            "cannot draw offscreen: EGL has no surfaceless platform (install libegl1-mesa-dev and "
            "libgl1-mesa-dri)");
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
        throw std::runtime_error(EglError("the surfaceless EGL display does not start"));
    // The deleter ends the display when the last holder lets go; a later call then initialises it
    // anew.
    std::shared_ptr<const void> held(display, [](const void* d) { eglTerminate(const_cast<void*>(d)); });
    shared = held;
    return held;
}

EGLDisplay DisplayOf(const std::shared_ptr<const void>& held) {
    return const_cast<void*>(held.get());
}

// Lets go of whatever context of `api` is current on this thread.
void Release(EGLDisplay display, GlApi api) {
    // The current context is looked up for the bound API, so binding comes first. The API stays
    // bound afterwards, and the caller has to bind its own again.
    eglBindAPI(EglApi(api));
    if (eglGetCurrentContext() != EGL_NO_CONTEXT)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

}  // namespace

std::shared_ptr<EglContext> EglContext::Acquire(GlApi api) {
    static std::weak_ptr<EglContext> shared[2];
    std::weak_ptr<EglContext>& slot = shared[api == GlApi::Es ? 1 : 0];
    std::shared_ptr<EglContext> context = slot.lock();
    if (!context) {
        // The constructor is private, which rules out std::make_shared.
        context.reset(new EglContext(api));
        slot = context;
    }
    // Needed for a reused context too, since the other kind may have become current since.
    context->MakeCurrent();
    return context;
}

// The display is held before the body runs, so if a step below throws, the member releases it
// again.
EglContext::EglContext(GlApi api) : m_api(api), m_display(HoldDisplay()) {
    const EGLDisplay display = DisplayOf(m_display);
    if (!eglBindAPI(EglApi(api)))
        throw std::runtime_error(EglError(std::string("EGL offers no ") + ApiName(api)));
    const EGLint renderable = api == GlApi::Es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, renderable,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is checked as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found < 1)
        throw std::runtime_error(EglError(std::string("no EGL configuration draws with ") + ApiName(api)));
    const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    m_context = eglCreateContext(display, config, EGL_NO_CONTEXT,
                                 api == GlApi::Es ? esAttributes : desktopAttributes);
    if (m_context == EGL_NO_CONTEXT)
        throw std::runtime_error(EglError(std::string("no ") + ApiName(api) + " context"));
}

EglContext::~EglContext() {
    const EGLDisplay display = DisplayOf(m_display);
    eglBindAPI(EglApi(m_api));
    // EGL puts off destroying a context while it is current, so it is let go first. The display is
    // still valid here, as m_display is released only after this body.
    if (eglGetCurrentContext() == m_context)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, m_context);
}

void EglContext::MakeCurrent() const {
    const EGLDisplay display = DisplayOf(m_display);
    eglBindAPI(EglApi(m_api));
    if (eglGetCurrentContext() == m_context) return;
    // One context drawing at a time on this thread: the other kind's is let go first.
    Release(display, m_api == GlApi::Es ? GlApi::Desktop : GlApi::Es);
    // Release left the other API bound.
    eglBindAPI(EglApi(m_api));
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context))
        throw std::runtime_error(EglError("the offscreen context cannot be made current"));
}

}  // namespace engine::render::gl
