#pragma once
// The framebuffer the game draws into: the window's own, or an offscreen picture that is
// drawn onto the window when the frame is presented. Offscreen when the game draws at
// another size than the window has: a lower resolution the game asked for (stretched
// over the window), or a replay's recorded screen (fitted into the window in its own
// shape, and kept, so that it can be shown again without drawing). The present works
// for any pair of sizes and for a multisampled window.
#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "platform/render/gl/gl_picture_target.h"

namespace platform {

class RenderTarget {
 public:
  enum class Scaling {
    Stretch,  // over the whole window; offscreen only when the sizes differ
    Fit,      // its own shape, centred, black bars beside it; always offscreen
  };

  // Needs the window's GL context to be current from the first Resize to destruction.
  explicit RenderTarget(std::string shaderVersionLine) : picture_(std::move(shaderVersionLine)) {}

  // The game draws `size` pixels; the window has `drawable`. When an offscreen
  // framebuffer cannot be made, the game draws at the window's size (size() says).
  void Resize(glm::ivec2 size, glm::ivec2 drawable, Scaling scaling = Scaling::Stretch);
  // Binds the framebuffer to draw into and sets the viewport to all of it.
  void Bind() const;
  // Puts the frame on the window's framebuffer, which is left bound (for reading too)
  // with the viewport over all of it. An offscreen picture can be presented again.
  void Present();

  [[nodiscard]] glm::ivec2 size() const { return size_; }
  [[nodiscard]] glm::ivec2 drawable() const { return drawable_; }
  [[nodiscard]] bool offscreen() const { return picture_.made(); }
  // Where the picture lands in the window's framebuffer: x, y (from the bottom left),
  // width, height.
  [[nodiscard]] glm::ivec4 pictureRect() const { return rect_; }

 private:
  [[nodiscard]] glm::ivec4 FittedRect() const;

  // What the last Resize asked for, so that a failure is not retried every frame.
  glm::ivec2 requested_{0};
  Scaling scaling_ = Scaling::Stretch;
  glm::ivec2 size_{0};
  glm::ivec2 drawable_{0};
  glm::ivec4 rect_{0};
  GlPictureTarget picture_;  // made() only while offscreen
};

}  // namespace platform
