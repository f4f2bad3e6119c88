#pragma once
// Dear ImGui without a window or a renderer: a context of a given display size whose
// frames run the engine's OnGUI pass, with a mouse the test moves and presses.
#include <imgui.h>

#include <glm/glm.hpp>

#include "platform/core/engine.h"

namespace debug_test {

class HeadlessImGui {
 public:
  explicit HeadlessImGui(glm::vec2 display) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {display.x, display.y};
    io.DeltaTime = 1.0f / 60;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);  // a font atlas must exist, drawn or not
  }
  ~HeadlessImGui() { ImGui::DestroyContext(); }
  HeadlessImGui(const HeadlessImGui&) = delete;
  HeadlessImGui& operator=(const HeadlessImGui&) = delete;

  void Frame(platform::Engine& engine) {
    ImGui::NewFrame();
    engine.SendGUI();
    ImGui::Render();
  }
  void Mouse(glm::vec2 position, bool down) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = {position.x, position.y};
    io.MouseDown[0] = down;
  }
  // A press and release at `position`, a frame each.
  void Click(platform::Engine& engine, glm::vec2 position) {
    Mouse(position, true);
    Frame(engine);
    Mouse(position, false);
    Frame(engine);
  }
};

}  // namespace debug_test
