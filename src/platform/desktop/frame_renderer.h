#pragma once
// Where a renderer plugs into the desktop loop: once a frame, in the engine's render
// phase, with the framebuffer to draw into bound and the viewport set to all of it.
#include <glm/glm.hpp>

#include "platform/core/color.h"

namespace platform {

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // Draws the whole frame. `size` is the framebuffer in pixels, the same as
  // Screen::width() x Screen::height() (lower than the window's after the game
  // asked for a lower resolution).
  virtual void DrawFrame(glm::ivec2 size) = 0;
};

// What the loop draws while no renderer is set: the frame in one colour.
class ClearRenderer final : public FrameRenderer {
 public:
  static constexpr Color neutral{0.2f, 0.2f, 0.22f, 1.0f};

  explicit ClearRenderer(Color color = neutral) : color_(color) {}
  void DrawFrame(glm::ivec2 size) override;

 private:
  Color color_;
};

}  // namespace platform
