#include "platform/desktop/imgui_layer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/desktop/desktop_window.h"

namespace platform {

namespace {

// Debian's desktop build of ImGui's GL3 back end draws nothing on GLES; the browser
// build's is made for WebGL 2.
#ifdef __EMSCRIPTEN__
constexpr GraphicsApi kImGuiApi = GraphicsApi::GLES;
constexpr const char* kImGuiShaderVersion = "#version 300 es";
#else
constexpr GraphicsApi kImGuiApi = GraphicsApi::DesktopGL;
constexpr const char* kImGuiShaderVersion = "#version 330 core";
#endif

}  // namespace

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(DesktopWindow& window, std::string& error) {
  if (window.api() != kImGuiApi) {
    error = "debug console: needs a desktop OpenGL context (ImGui's GL3 backend fails on GLES)";
    return nullptr;
  }
  if (ImGui::GetCurrentContext()) {
    error = "debug console: ImGui is already running";
    return nullptr;
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the player's files
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext()) ||
      !ImGui_ImplOpenGL3_Init(kImGuiShaderVersion)) {
    ImGui::DestroyContext();
    error = "debug console: ImGui would not start";
    return nullptr;
  }
  return std::unique_ptr<ImGuiLayer>(new ImGuiLayer());
}

ImGuiLayer::~ImGuiLayer() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  // Releases and moves still reach the game: a drag it began must end where it ends.
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN: return ImGui::GetIO().WantCaptureMouse;
    default: return false;
  }
}

void ImGuiLayer::Begin() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiLayer::ShowStatusLine(const std::string& line) {
  constexpr float kMargin = 8;
  ImGui::SetNextWindowPos({kMargin, kMargin});
  ImGui::SetNextWindowBgAlpha(0.6f);
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                      ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  if (ImGui::Begin("##status line", nullptr, kFlags)) ImGui::TextUnformatted(line.c_str());
  ImGui::End();
}

void ImGuiLayer::End() {
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  // With no window open there is nothing to draw; the back end would still read back
  // and restore the whole GL state, and in a browser each read waits for the GPU.
  if (data->CmdListsCount > 0) ImGui_ImplOpenGL3_RenderDrawData(data);
  drawCalls_ = 0;
  for (int i = 0; i < data->CmdListsCount; ++i) drawCalls_ += data->CmdLists[i]->CmdBuffer.Size;
}

}  // namespace platform
