#pragma once
// A framebuffer of its own (a colour texture and a depth-stencil buffer) that a frame is
// drawn into and then drawn, as one textured triangle, onto another framebuffer of any
// size and sample count: the window's, which asks for multisampling. A blit would not
// do: from a single-sampled framebuffer into a multisampled one of another size it is
// GL_INVALID_OPERATION in GL and forbidden in WebGL 2, and the window froze or went black.
// Needs the GL context it was made in to be current from the first Resize to destruction.
#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "platform/render/gl/gl_program.h"

namespace platform {

class GlPictureTarget {
 public:
  // `shaderVersionLine`: the context's (DesktopWindow::shaderVersionLine).
  explicit GlPictureTarget(std::string shaderVersionLine) : versionLine_(std::move(shaderVersionLine)) {}
  ~GlPictureTarget();
  GlPictureTarget(const GlPictureTarget&) = delete;
  GlPictureTarget& operator=(const GlPictureTarget&) = delete;

  // Makes the framebuffer at `size` (black), or keeps it when it has that size. False,
  // with nothing made and a one-line `error`, when the driver cannot.
  [[nodiscard]] bool Resize(glm::ivec2 size, std::string& error);
  // Frees the framebuffer (made() turns false); Resize makes a new one.
  void Release();
  // Binds it for drawing, the viewport over all of it.
  void Bind() const;
  // Draws the picture over `rect` (x, y, width, height) of `framebuffer`, which is
  // `framebufferSize` pixels: what `rect` leaves is cleared to black. The framebuffer
  // is left bound, the viewport over all of it; depth test, blending, culling and
  // scissor are left off.
  void DrawOnto(unsigned framebuffer, glm::ivec2 framebufferSize, glm::ivec4 rect);

  [[nodiscard]] bool made() const { return framebuffer_ != 0; }
  [[nodiscard]] glm::ivec2 size() const { return size_; }

 private:
  [[nodiscard]] bool BuildProgram(std::string& error);

  std::string versionLine_;
  GlProgram program_;
  unsigned emptyVao_ = 0;  // the triangle's corners come from gl_VertexID
  glm::ivec2 size_{0};
  unsigned framebuffer_ = 0;
  unsigned texture_ = 0;
  unsigned depth_ = 0;
};

}  // namespace platform
