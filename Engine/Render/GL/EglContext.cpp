/*
 * Builds an OpenGL ES context that has no window surface, in steps that each stop with a message
 * in the caller's string. The display comes from Mesa's surfaceless platform, then the API is
 * bound, a config chosen and the context created and made current. The object owns the context but
 * leaves the display initialised when it goes.
 */
#include "Engine/Render/GL/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace Engine::GL
{

namespace
{
EGLDisplay SurfacelessDisplay()
{
    // Asking without a display returns the extensions of EGL itself, or null where EGL cannot
    // answer that, which counts as unsupported.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, reinterpret_cast<void*>(EGL_DEFAULT_DISPLAY), nullptr);
}
} // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string& error)
{
    EGLDisplay display = SurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
    {
        error = "no surfaceless EGL display";
        return nullptr;
    }
    // Made before the remaining steps so that an early return runs the destructor. It then finds a
    // display but a null context, and skips destroying one.
    std::unique_ptr<EglContext> result(new EglContext());
    result->display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API))
    {
        error = "EGL cannot bind OpenGL ES";
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    const bool haveConfig = eglChooseConfig(display, configAttributes, &config, 1, &count) && count > 0;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // When no config matches, the context is tried without one; it draws to no EGL surface, so it
    // has no surface format to agree with. Failure shows up as EGL_NO_CONTEXT below.
    EGLContext context =
        eglCreateContext(display, haveConfig ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT)
    {
        error = "EGL cannot create an OpenGL ES 3.0 context";
        return nullptr;
    }
    result->context_ = context;
    result->MakeCurrent();
    return result;
}

void EglContext::MakeCurrent()
{
    // A context is current per thread, so this affects only the calling one and replaces whatever
    // was current there.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

EglContext::~EglContext()
{
    if (!display_) return;
    // Released first, because EGL puts off destroying a context for as long as it is current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    // The display stays initialised for the process: terminating it would unload the driver,
    // and the next context would pay for loading it again.
    eglReleaseThread();
}

} // namespace Engine::GL
