/*
 * Keeps an offscreen colour and depth-stencil framebuffer and paints its picture onto another
 * framebuffer with a small shader program. Resize has to succeed before Bind is of use; the frame
 * is then drawn, and DrawOnto samples the colour texture. The program and the empty vertex array
 * are made once, on the first Resize that gets past the size check, and outlive Release, while the
 * framebuffer and its attachments are replaced at each change of size.
 */
#include "platform/render/gl/gl_picture_target.h"

#include <algorithm>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_shaders.h"

namespace platform {

GlPictureTarget::~GlPictureTarget() {
  Release();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void GlPictureTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // made() tests the framebuffer name, so zeroing it makes the next Resize build again even at the
  // same size, and a second Release does nothing.
  framebuffer_ = texture_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

// A nonzero program id means an earlier call succeeded. After a failure the id is still zero, so
// the next Resize tries again.
bool GlPictureTarget::BuildProgram(std::string& error) {
  if (program_.id()) return true;
  if (!program_.Build(versionLine_.c_str(), gl_shaders::kPictureVertex, gl_shaders::kPictureFragment, error)) {
    return false;
  }
  program_.Use();
  // The sampler uniform stays with the program, so texture unit 0 is set just once; DrawOnto binds
  // the picture to that unit.
  glUniform1i(program_.Uniform("uPicture"), 0);
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

bool GlPictureTarget::Resize(glm::ivec2 size, std::string& error) {
  if (made() && size == size_) return true;
  // The old framebuffer goes before the checks, so a failure further down leaves nothing made.
  Release();
  const std::string pixels = std::to_string(size.x) + "x" + std::to_string(size.y);
  GLint maxTexture = 0, maxRenderbuffer = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
  // Checked first: the driver would answer a size it cannot hold with a GL error.
  const int largest = std::min(maxTexture, maxRenderbuffer);
  if (size.x < 1 || size.y < 1 || size.x > largest || size.y > largest) {
    error = "a picture of " + pixels + " is beyond this driver's " + std::to_string(largest) + " pixels a side";
    return false;
  }
  if (!BuildProgram(error)) return false;

  // Remembered because the setup below binds the new framebuffer; the caller's drawing target is
  // put back on success and on failure.
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &texture_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Linear both ways: the picture is drawn larger (a lower resolution) or smaller (a
  // replay recorded on a bigger screen). No mipmaps, so nothing else is needed.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) {
    // Shown before anything is drawn into it (a replay paused on its first frame).
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    size_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  error = "a picture of " + pixels + " cannot be drawn offscreen (framebuffer status " + std::to_string(status) + ")";
  Release();
  return false;
}

void GlPictureTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.x, size_.y);
}

void GlPictureTarget::DrawOnto(unsigned framebuffer, glm::ivec2 framebufferSize, glm::ivec4 rect) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // A rect of the full size is covered by the triangle, so the clear is needed only when a border
  // remains, such as a 1440 x 1080 picture in a 1920 x 1080 framebuffer.
  if (rect != glm::ivec4(0, 0, framebufferSize)) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (made()) {
    glViewport(rect.x, rect.y, rect.z, rect.w);
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The array has no attributes, but a core profile draws nothing without a vertex array bound.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
  }
  glViewport(0, 0, framebufferSize.x, framebufferSize.y);
}

}  // namespace platform
