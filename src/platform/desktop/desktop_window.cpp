#include "platform/desktop/desktop_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl/gl_api.h"

namespace platform {
namespace {

// Drivers that show nothing: used only when asked for by name, else a machine
// without a display would run an invisible game instead of saying so.
bool IsDisplayless(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

bool DriverRequested(const char* driver) {
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return hint && std::strstr(hint, driver);
}

// The APIs to try, in order; empty with `error` set for a bad TORRE_GL.
std::vector<GraphicsApi> Candidates(GraphicsApi requested, std::string& error) {
  if (requested != GraphicsApi::Auto) return {requested};
#ifdef __EMSCRIPTEN__
  return {GraphicsApi::GLES};  // WebGL 2
#endif
  const char* env = std::getenv("TORRE_GL");
  if (!env || !*env) return {GraphicsApi::DesktopGL, GraphicsApi::GLES};
  if (std::strcmp(env, "gl") == 0) return {GraphicsApi::DesktopGL};
  if (std::strcmp(env, "gles") == 0) return {GraphicsApi::GLES};
  error = std::string("TORRE_GL=") + env + " is not known: use gl or gles";
  return {};
}

void SetContextAttributes(GraphicsApi api, int samples) {
  SDL_GL_ResetAttributes();
  const bool es = api == GraphicsApi::GLES;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  // macOS gives a core context only when it is forward compatible.
  if (!es) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

// A portrait window taller than a laptop's screen would hide the bottom buttons:
// shrink it, keeping its shape, until it fits with room for the title bar.
glm::ivec2 FitToDisplay(glm::ivec2 size) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
  const float scale = std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(size.x),
                                static_cast<float>(usable.h) / static_cast<float>(size.y)});
  if (scale >= 1.0f) return size;
  constexpr float titleBarRoom = 0.92f;
  return glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(size) * (scale * titleBarRoom))));
}

const char* ApiName(GraphicsApi api) {
  return api == GraphicsApi::GLES ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Create(const WindowOptions& options, std::string& error) {
  const std::vector<GraphicsApi> candidates = Candidates(options.api, error);
  if (candidates.empty()) return nullptr;
  if (options.width <= 0 || options.height <= 0) {
    error =
        "the window size must be positive, not " + std::to_string(options.width) + "x" + std::to_string(options.height);
    return nullptr;
  }
  // On Android the back key would otherwise close the activity; the game handles it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // From here the destructor releases whatever was made, on every path.
  std::unique_ptr<DesktopWindow> window(new DesktopWindow());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (IsDisplayless(driver) && !DriverRequested(driver))) {
    error = "no display: no window system found (SDL_VIDEODRIVER=offscreen renders without one)";
    return nullptr;
  }

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  glm::ivec2 size(options.width, options.height);
  glm::ivec2 position(SDL_WINDOWPOS_CENTERED);
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the desktop's size from the start: without a window manager nobody
    // resizes the window, and only its first size would show.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
      size = {desktop.w, desktop.h};
      position = glm::ivec2(0);
      flags |= SDL_WINDOW_BORDERLESS;
    }
  } else if (!IsDisplayless(driver)) {
    size = FitToDisplay(size);
  }

  std::string failures;
  auto fail = [&failures](GraphicsApi api, const std::string& why) {
    failures += std::string(failures.empty() ? "" : "; ") + ApiName(api) + ": " + why;
  };
  bool anyWindow = false;
  // Each API with multisampling first, then without it.
  std::vector<std::pair<GraphicsApi, int>> attempts;
  for (GraphicsApi api : candidates) {
    if (options.samples > 1 && !IsDisplayless(driver)) attempts.emplace_back(api, options.samples);
    attempts.emplace_back(api, 0);
  }
  for (const auto& [api, samples] : attempts) {
    SetContextAttributes(api, samples);
    // Each attempt gets a fresh window: X11 picks the window's visual from the attributes.
    SDL_Window* sdlWindow = SDL_CreateWindow(options.title.c_str(), position.x, position.y, size.x, size.y, flags);
    if (!sdlWindow) {
      if (samples == 0) fail(api, SDL_GetError());
      continue;
    }
    anyWindow = true;
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    const bool es = api == GraphicsApi::GLES;
    if (context && GlContextIsDesktop() == !es && GlContextVersion() >= (es ? 30 : 33)) {
      window->window_ = sdlWindow;
      window->context_ = context;
      window->api_ = api;
      window->displayless_ = IsDisplayless(driver);
      window->title_ = options.title;
      // Desktop GL's version string is bare ("4.5 (Core Profile) Mesa"); ES names itself.
      window->description_ = std::string(es ? "" : "OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                             ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" + driver + ")" +
                             (samples > 1 ? ", " + std::to_string(window->samples()) + "x multisampling" : "");
      Debug::Log("DesktopWindow: " + window->description_);
      return window;
    }
    if (samples == 0) fail(api, context ? "the driver offers an older version" : SDL_GetError());
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(sdlWindow);
  }
  error = (anyWindow ? "no usable OpenGL context (" : "no display: cannot open a window (") + failures + ")";
  return nullptr;
}

DesktopWindow::~DesktopWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 DesktopWindow::drawableSize() const {
  glm::ivec2 size(0);
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return glm::max(size, glm::ivec2(1));
}

glm::ivec2 DesktopWindow::windowSize() const {
  glm::ivec2 size(0);
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return glm::max(size, glm::ivec2(1));
}

int DesktopWindow::refreshRate() const {
  constexpr int unknownRate = 60;
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return unknownRate;
  return mode.refresh_rate;
}

const char* DesktopWindow::shaderVersionLine() const {
  return api_ == GraphicsApi::GLES ? "#version 300 es\n" : "#version 330 core\n";
}

bool DesktopWindow::SetVSync(bool on) {
  // In a browser the frames always follow the display (requestAnimationFrame): an
  // interval of 0 would run them on timers as fast as the page can.
  if (pacedByHost()) return SDL_GL_SetSwapInterval(1) == 0;
  // A window with no display has no refresh to wait for, whatever the driver answers.
  if (displayless_) return false;
  // Some drivers accept an interval and ignore it: read it back.
  return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on && SDL_GL_GetSwapInterval() != 0;
}

void DesktopWindow::Resize(glm::ivec2 size) {
  SDL_SetWindowSize(window_, std::max(size.x, 1), std::max(size.y, 1));
}

void DesktopWindow::SetTitleNote(const std::string& note) {
  SDL_SetWindowTitle(window_, (note.empty() ? title_ : title_ + " - " + note).c_str());
}

bool DesktopWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

int DesktopWindow::samples() const {
  int samples = 0;
  if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) != 0) return 0;
  return samples;
}

void DesktopWindow::Swap() {
  SDL_GL_SwapWindow(window_);
  // A display's swap waits for the frame to be drawn; a pbuffer's does nothing, and the
  // driver would queue frame after frame (gigabytes, then minutes of drawing at the first
  // texture upload). Finish it here, as a display would.
  if (displayless_) glFinish();
}

}  // namespace platform
