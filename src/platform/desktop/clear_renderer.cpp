/*
 * Clears colour, depth and stencil of whatever framebuffer the caller has bound, so the size
 * passed in goes unused.
 */
#include "platform/desktop/clear_renderer.h"

#include "platform/render/gl/gl_api.h"

namespace platform {

void ClearRenderer::DrawFrame(glm::ivec2 /*size*/) {
  glClearColor(color_.r, color_.g, color_.b, color_.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace platform
