#pragma once
// Display facts: the drawable size in pixels, density, refresh rate, and the
// resolution the game asks for. The runner reports what the display really is.
#include <glm/glm.hpp>

namespace platform {

class Screen {
 public:
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  [[nodiscard]] static float dpi();
  // The display's refresh rate in hertz.
  [[nodiscard]] static int refreshRate();
  // Screen pixels to [0,1] x [0,1] of the whole screen.
  [[nodiscard]] static glm::vec2 ScreenToViewport(glm::vec2 screen);
  // What the game asks for (the desktop window follows it; headless keeps the numbers).
  static void SetResolution(int width, int height, bool fullscreen);
  [[nodiscard]] static bool fullScreen();

  // The runner reports the real size of the drawable area.
  static void SetSize(int width, int height);
  static void SetRefreshRate(int hertz);
  // Counts SetResolution calls, so a runner can apply a new request once.
  [[nodiscard]] static int resolutionRequests();
};

}  // namespace platform
