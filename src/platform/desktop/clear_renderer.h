#pragma once
// What the desktop loop draws while no renderer is set: the frame in one colour.
#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/render/frame_renderer.h"

namespace platform {

class ClearRenderer final : public FrameRenderer {
 public:
  explicit ClearRenderer(Color color = neutral) : color_(color) {}
  void DrawFrame(glm::ivec2 size) override;

 private:
  Color color_;
};

}  // namespace platform
