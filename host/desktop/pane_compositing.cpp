#include "host/desktop/pane_compositing.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// The renderer the engine's web process would get: it renders off screen,
// as a context on EGL's surfaceless platform does (on the render node of a
// GPU when there is one; Mesa's software renderer when not). The display
// server plays no part, so a GPU machine under a virtual display still
// counts as one. Empty when EGL or OpenGL ES cannot be had at all.
std::string OffScreenRenderer() {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  EGLDisplay display = EGL_NO_DISPLAY;
  if (clientExtensions != nullptr && std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  }
  if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return {};
  std::string renderer;
  const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  if (eglBindAPI(EGL_OPENGL_ES_API)) {
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context != EGL_NO_CONTEXT) {
      if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        if (const auto* name = glGetString(GL_RENDERER)) renderer = reinterpret_cast<const char*>(name);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      }
      eglDestroyContext(display, context);
    }
  }
  eglTerminate(display);
  return renderer;
}

}  // namespace

bool IsSoftwareRenderer(std::string_view renderer) {
  std::string lower(renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array kSoftware = {"llvmpipe", "softpipe", "swrast", "swiftshader",
                                    "software rasterizer", "microsoft basic render driver"};
  return lower.empty() || std::any_of(kSoftware.begin(), kSoftware.end(), [&](const char* name) {
           return lower.find(name) != std::string::npos;
         });
}

void ChooseCompositing(WebKitSettings* settings) {
  // Whoever set the engine's own switch has chosen: left to the engine.
  if (g_getenv("WEBKIT_FORCE_COMPOSITING_MODE") != nullptr ||
      g_getenv("WEBKIT_DISABLE_COMPOSITING_MODE") != nullptr) {
    return;
  }
  static const bool software = IsSoftwareRenderer(OffScreenRenderer());
  if (software) {
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
}
