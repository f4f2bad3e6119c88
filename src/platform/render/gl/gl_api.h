#pragma once
// The GL functions: libepoxy's loader on a desktop (GL 3.3 core or GLES 3.0, whichever
// context the window got); in the browser, Emscripten's GLES 3.0 bindings over WebGL 2.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform {

// What the current context is: desktop GL or GLES, and its version (33 for 3.3).
#ifdef __EMSCRIPTEN__
// A browser's WebGL 2 context is GLES 3.0 by definition.
inline bool GlContextIsDesktop() {
  return false;
}
inline int GlContextVersion() {
  return 30;
}
#else
inline bool GlContextIsDesktop() {
  return epoxy_is_desktop_gl();
}
inline int GlContextVersion() {
  return epoxy_gl_version();
}
#endif

}  // namespace platform
