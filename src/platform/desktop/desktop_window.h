#pragma once
// The game's window and its OpenGL context (SDL2, functions loaded by libepoxy).
//
// A desktop GL 3.3 core context by default, or OpenGL ES 3.0 where a platform needs
// it; both run the same shaders (the common subset of GLSL 3.30 and GLSL ES 3.00,
// with shaderVersionLine() prepended). Without a display, Create fails with one line
// to show the player; SDL_VIDEODRIVER=offscreen renders through an EGL pbuffer
// instead, for screenshots on machines with no X server.
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

enum class GraphicsApi {
  Auto,       // TORRE_GL=gl or TORRE_GL=gles decides; else GL 3.3 core, then GLES 3.0
  DesktopGL,  // OpenGL 3.3 core
  GLES,       // OpenGL ES 3.0
};

struct WindowOptions {
  std::string title = "Torre";
  int width = 540;  // in window coordinates; a high-dpi display gives more pixels
  int height = 960;
  bool fullscreen = false;  // borderless, at the desktop's resolution
  GraphicsApi api = GraphicsApi::Auto;
  // Multisampling of the window's framebuffer (clean ring edges), for a window on a
  // display; a driver that offers none, and the display-less driver, get none.
  int samples = 0;
};

class DesktopWindow {
 public:
  // The window with its context current on this thread, or nullptr and a one-line
  // `error` ("no display: ...") that the caller shows. Never aborts.
  [[nodiscard]] static std::unique_ptr<DesktopWindow> Create(const WindowOptions& options, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // The drawable area in pixels (what GL renders into).
  [[nodiscard]] glm::ivec2 drawableSize() const;
  // The same area in the coordinates of SDL's mouse events.
  [[nodiscard]] glm::ivec2 windowSize() const;
  // The refresh rate of the window's display in hertz; 60 when the display does not say.
  [[nodiscard]] int refreshRate() const;
  // DesktopGL or GLES: what the context turned out to be.
  [[nodiscard]] GraphicsApi api() const { return api_; }
  // The first line of every shader for this context, newline included.
  [[nodiscard]] const char* shaderVersionLine() const;
  // "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe ..." for logs and bug reports.
  [[nodiscard]] const std::string& contextDescription() const { return description_; }

  // Asks for swaps synchronised to the display; true only if the driver really does.
  [[nodiscard]] bool SetVSync(bool on);
  // Makes the window `size` in window coordinates (a page's canvas follows its viewport).
  void Resize(glm::ivec2 size);
  // Shows `note` after the window's title ("Torre - note"); empty: the title alone.
  void SetTitleNote(const std::string& note);
  // True in a browser: the page's frames come at its display's refresh whatever the
  // game asks, and nothing may sleep on the page's thread to pace them.
  [[nodiscard]] static constexpr bool pacedByHost() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
  }
  [[nodiscard]] bool fullscreen() const;
  // The samples per pixel the window's framebuffer has (0 or 1: none).
  [[nodiscard]] int samples() const;
  void Swap();

  // For libraries that draw into the same window (the debug console).
  [[nodiscard]] SDL_Window* sdlWindow() const {
    return window_;
  }
  [[nodiscard]] void* glContext() const {
    return context_;
  }

 private:
  DesktopWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  GraphicsApi api_ = GraphicsApi::DesktopGL;
  bool displayless_ = false;  // the offscreen driver: nothing shows, nothing paces
  std::string title_;
  std::string description_;
};

}  // namespace platform
