#pragma once
// Where a renderer plugs into a loop that owns the window: once a frame, in the
// engine's render phase, with the framebuffer to draw into bound and the viewport set
// to all of it.
#include <glm/glm.hpp>

#include "platform/core/color.h"

namespace platform {

class FrameRenderer {
 public:
  // The colour of a frame with nothing in it (no camera, no renderer yet).
  static constexpr Color neutral{0.2f, 0.2f, 0.22f, 1.0f};

  virtual ~FrameRenderer() = default;
  // Draws the whole frame. `size` is the framebuffer in pixels, the same as
  // Screen::width() x Screen::height() (lower than the window's after the game
  // asked for a lower resolution).
  virtual void DrawFrame(glm::ivec2 size) = 0;
};

}  // namespace platform
