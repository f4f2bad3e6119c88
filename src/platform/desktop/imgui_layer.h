#pragma once
// Dear ImGui in the game's window, for the debug console: Begin before the engine
// sends OnGUI (Engine::SendGUI), End after it to draw ImGui's lists over the frame.
// Only on a desktop GL context: ImGui's OpenGL3 backend raises errors on GLES.
#include <SDL_events.h>

#include <memory>
#include <string>

namespace platform {

class DesktopWindow;

class ImGuiLayer {
 public:
  // nullptr with a one-line `error` when the window's context is not desktop GL.
  [[nodiscard]] static std::unique_ptr<ImGuiLayer> Create(DesktopWindow& window, std::string& error);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Give it every SDL event; true when the event is ImGui's alone (a press or a wheel
  // turn over one of its windows), so the game must not see it.
  bool ProcessEvent(const SDL_Event& event);
  void Begin();
  // Between Begin and End: `line` in a small box in the window's top left corner, which
  // takes no clicks.
  void ShowStatusLine(const std::string& line);
  void End();
  // The draw calls of the last End (one per command of ImGui's lists).
  [[nodiscard]] int lastDrawCalls() const { return drawCalls_; }

 private:
  ImGuiLayer() = default;
  int drawCalls_ = 0;
};

}  // namespace platform
