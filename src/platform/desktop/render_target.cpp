/*
 * Decides which framebuffer a frame is drawn into and gets it onto the window. Resize picks the
 * window's own framebuffer or builds an offscreen one, Bind selects it before drawing, and Present
 * stretches an offscreen frame over the window. A zero framebuffer_ stands for the window
 * throughout, so Bind needs no separate case for it.
 */
#include "platform/desktop/render_target.h"

#include "platform/render/gl/gl_api.h"

#include <string>

#include "platform/core/log.h"

namespace platform {

RenderTarget::~RenderTarget() {
  Release();
}

void RenderTarget::Resize(glm::ivec2 size, glm::ivec2 drawable) {
  size = glm::max(size, glm::ivec2(1));
  if (size == requested_ && drawable == drawable_) return;
  // Worked out before requested_ and drawable_ are overwritten. A 540x960 target whose window
  // grows from 1080x1920 to 1440x2560 keeps its buffers, since Present scales to the new
  // drawable_.
  const bool onlyWindowChanged = offscreen() && size == requested_;
  requested_ = size;
  drawable_ = drawable;
  if (onlyWindowChanged) return;

  Release();
  size_ = size;
  if (size == drawable) return;
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colorBuffer_);
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE) return;

  Debug::LogError("RenderTarget: cannot draw at " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                  " (framebuffer status " + std::to_string(status) + "); drawing at the window's resolution");
  Release();
  // requested_ still holds the refused size, so an identical call returns early, while a new
  // window size tries again.
  size_ = drawable;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::Present() const {
  if (offscreen()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, drawable_.x, drawable_.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  // Zeroing the names makes offscreen() false and a second Release harmless.
  framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
}

}  // namespace platform
