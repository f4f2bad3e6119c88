/*
 * Decides whether the game draws straight into framebuffer 0 or into an offscreen picture, and
 * hides that choice from the caller. Resize settles the choice and the sizes; Bind and Present
 * then branch on offscreen(), so a frame is Bind, the game's drawing, Present.
 */
#include "platform/desktop/render_target.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/gl/gl_api.h"

namespace platform {

void RenderTarget::Resize(glm::ivec2 size, glm::ivec2 drawable, Scaling scaling) {
  size = glm::max(size, glm::ivec2(1));
  if (size == requested_ && drawable == drawable_ && scaling == scaling_) return;
  // Compared before the fields below are overwritten, or it would always be true.
  const bool sameRequest = size == requested_ && scaling == scaling_;
  requested_ = size;
  drawable_ = drawable;
  scaling_ = scaling;
  // The window alone changed: the picture stays, only where it lands moves.
  if (sameRequest && offscreen()) {
    rect_ = FittedRect();
    return;
  }

  size_ = size;
  rect_ = FittedRect();
  if (scaling == Scaling::Stretch && size == drawable) {
    picture_.Release();
    return;
  }
  std::string error;
  if (picture_.Resize(size, error)) return;
  Debug::LogError("RenderTarget: " + error + "; drawing at the window's resolution");
  size_ = drawable;
  rect_ = glm::ivec4(0, 0, drawable);
}

glm::ivec4 RenderTarget::FittedRect() const {
  if (scaling_ == Scaling::Stretch) return {0, 0, drawable_};
  const glm::vec2 picture(size_);
  const float scale = std::min(drawable_.x / picture.x, drawable_.y / picture.y);
  // A 400x400 picture in a 1000x600 window scales by min(2.5, 1.5), giving 600x600 at (200, 0).
  // The lower bound of 1 keeps a very thin picture from rounding away.
  const glm::ivec2 fitted = glm::clamp(glm::ivec2(glm::round(picture * scale)), glm::ivec2(1), drawable_);
  return {(drawable_ - fitted) / 2, fitted};
}

void RenderTarget::Bind() const {
  if (offscreen()) {
    picture_.Bind();
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::Present() {
  if (offscreen()) {
    picture_.DrawOnto(0, drawable_, rect_);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable_.x, drawable_.y);
}

}  // namespace platform
