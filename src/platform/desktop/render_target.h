#pragma once
// The framebuffer the game draws into: the window's own, or, after the game asked
// for a lower resolution than the window has, an offscreen one of that size that is
// scaled up onto the window when the frame is presented.
#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

class RenderTarget {
 public:
  RenderTarget() = default;
  // Needs the GL context that made it to be current.
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // The game draws `size` pixels; the window has `drawable`. When an offscreen
  // framebuffer cannot be made, the game draws at the window's size (size() says).
  void Resize(glm::ivec2 size, glm::ivec2 drawable);
  // Binds the framebuffer to draw into and sets the viewport to all of it.
  void Bind() const;
  // Puts the frame on the window's framebuffer, which is left bound (for reading too).
  void Present() const;

  [[nodiscard]] glm::ivec2 size() const { return size_; }
  [[nodiscard]] glm::ivec2 drawable() const { return drawable_; }
  [[nodiscard]] bool offscreen() const { return framebuffer_ != 0; }

 private:
  void Release();

  glm::ivec2 requested_{0};  // what the last Resize asked for, so a failure is not retried every frame
  glm::ivec2 size_{0};
  glm::ivec2 drawable_{0};
  std::uint32_t framebuffer_ = 0;  // 0: the window's own
  std::uint32_t colorBuffer_ = 0;
  std::uint32_t depthBuffer_ = 0;
};

}  // namespace platform
