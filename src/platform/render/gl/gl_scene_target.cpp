/*
 * Renders into an offscreen framebuffer with a colour and a depth-stencil renderbuffer, then blits
 * its colour onto another framebuffer. Begin must have returned true before Finish, which reads
 * the size and framebuffer Begin left in the members. The storage is kept between frames and
 * remade when the size changes.
 */
#include "platform/render/gl/gl_scene_target.h"

#include "platform/render/gl/gl_api.h"

namespace platform {

GlSceneTarget::~GlSceneTarget() { Release(); }

void GlSceneTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (buffers_[0]) glDeleteRenderbuffers(2, buffers_);
  framebuffer_ = 0;
  buffers_[0] = buffers_[1] = 0;
  size_ = {0, 0};
}

bool GlSceneTarget::Begin(glm::ivec2 size) {
  // Remembered because building the target rebinds the framebuffer, and a failure has to give the
  // caller's binding back.
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  if (size != size_) {
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(2, buffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A failed build leaves size_ at zero, so the next Begin with a real size tries again.
    if (!complete) Release();
    size_ = complete ? size : glm::ivec2(0);
  }
  if (!framebuffer_) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size.x, size.y);
  return true;
}

void GlSceneTarget::Finish(unsigned framebuffer, glm::ivec2 size) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  // Linear filtering is allowed because only colour is copied; OpenGL requires nearest for depth
  // or stencil.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size.x, size.y);
}

}  // namespace platform
