/*
 * Keeps one process-wide record of the display, built with defaults on first use, which the
 * getters read and the setters change. The setters raise sizes and the refresh rate to at least 1,
 * so zero or a negative number is never stored.
 */
#include "platform/device/screen.h"

#include <algorithm>

namespace platform {
namespace {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 160;
  int refreshRate = 60;
  bool fullScreen = false;
  int resolutionRequests = 0;
};

ScreenState& ScreenInfo() {
  static ScreenState screen;
  return screen;
}

}  // namespace

int Screen::width() {
  return ScreenInfo().width;
}
int Screen::height() {
  return ScreenInfo().height;
}
float Screen::dpi() {
  return ScreenInfo().dpi;
}
int Screen::refreshRate() {
  return ScreenInfo().refreshRate;
}
bool Screen::fullScreen() {
  return ScreenInfo().fullScreen;
}
int Screen::resolutionRequests() {
  return ScreenInfo().resolutionRequests;
}

glm::vec2 Screen::ScreenToViewport(glm::vec2 screen) {
  const ScreenState& s = ScreenInfo();
  return {screen.x / static_cast<float>(std::max(1, s.width)), screen.y / static_cast<float>(std::max(1, s.height))};
}

// Counts even when the numbers repeat, so asking twice for one size is two requests. SetSize
// leaves the count alone, so reporting the real size is not taken for a request.
void Screen::SetResolution(int width, int height, bool fullscreen) {
  ScreenState& s = ScreenInfo();
  s.width = std::max(1, width);
  s.height = std::max(1, height);
  s.fullScreen = fullscreen;
  ++s.resolutionRequests;
}

void Screen::SetSize(int width, int height) {
  ScreenInfo().width = std::max(1, width);
  ScreenInfo().height = std::max(1, height);
}

void Screen::SetRefreshRate(int hertz) {
  ScreenInfo().refreshRate = std::max(1, hertz);
}

}  // namespace platform
