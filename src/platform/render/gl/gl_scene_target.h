#pragma once
// Where the 3D scene is drawn when the camera's render scale is below 1 (the
// resolution fallback): a smaller framebuffer, stretched onto the frame's before
// the UI, which stays at full resolution and sharp.
#include <glm/glm.hpp>

namespace platform {

class GlSceneTarget {
 public:
  GlSceneTarget() = default;
  ~GlSceneTarget();
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;

  // Binds a framebuffer of `size` (made or remade as needed) with its viewport;
  // false, with the frame's framebuffer still bound, when one cannot be made.
  [[nodiscard]] bool Begin(glm::ivec2 size);
  // Stretches it onto `framebuffer` (`size` pixels), which is left bound.
  void Finish(unsigned framebuffer, glm::ivec2 size) const;

 private:
  void Release();

  glm::ivec2 size_{0};
  unsigned framebuffer_ = 0;
  unsigned buffers_[2] = {0, 0};
};

}  // namespace platform
