// The GL renderer on a busy game frame: the real intro and game scenes, the game
// started and the ball bouncing, drawn offscreen at a phone's two usual sizes; then the
// start screen of a fresh game scene with the achievements screen open, every section
// with it; then the draw calls of every other screen: the start screen, the store, the
// settings panel and the log console over the game (ImGui's draw calls added).
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "achievements_screen_bench.h"
#include "app/platform_services.h"
#include "debug/console.h"
#include "figures.h"
#include "game/game_manager.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/imgui_layer.h"
#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/headless/headless_loop.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "scenes/scenes.h"
#include "shared/tags.h"

namespace {

// Starts the peak resident set over from the current one, so that the figure is
// this scenario's and not the cases' run before it (Linux: clear_refs 5).
void ResetPeakRss() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak resident set so far, in megabytes (VmHWM); 0 where /proc has none.
double PeakRssMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0;
}

// An offscreen framebuffer of one size to draw the frame into.
class Target {
 public:
  explicit Target(glm::ivec2 size) : size_(size) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(2, buffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
  }
  ~Target() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(2, buffers_);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  void Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_.x, size_.y);
  }
  [[nodiscard]] bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

 private:
  glm::ivec2 size_;
  GLuint framebuffer_ = 0;
  GLuint buffers_[2] = {0, 0};
};

const bench::Scenario scenario("render_gl", [](bool quick) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ResetPeakRss();
  std::string error;
  auto window = platform::DesktopWindow::Create({}, error);
  if (!window) {
    std::fprintf(stderr, "render_gl: skipped, no GL context (%s)\n", error.c_str());
    return;
  }
  const auto dataDir = std::filesystem::temp_directory_path() / "torre-render-gl-bench";
  std::filesystem::remove_all(dataDir);
  platform::DataDirectory::Set(dataDir);
  platform::Random::InitState(1);
  auto clock = std::make_shared<platform::ScriptedClock>();
  auto previousClock = platform::Clock::Install(clock);
  {
    platform::Engine engine;
    torre::PlatformServices services(engine, {});
    auto renderer = platform::GlRenderer::Create(window->shaderVersionLine(), platform::SystemLanguage::English, error);
    if (!renderer) {
      std::fprintf(stderr, "render_gl: skipped, %s\n", error.c_str());
      return;
    }
    platform::HeadlessLoop loop(engine, clock);
    torre::RegisterScenes(engine.scenes());
    platform::Screen::SetSize(540, 960);
    engine.scenes().LoadNow(0);
    loop.RunSeconds(5.0);  // the intro, then the game scene's banner
    loop.Tap({270, 350});  // start the run: the ball falls through the tower
    loop.RunSeconds(1.0);
    services.render.SetBackend(renderer.get());

    const int frames = quick ? 20 : 120;
    auto measure = [&](glm::ivec2 size, const char* figure) {
      platform::Screen::SetSize(size.x, size.y);
      const Target target(size);
      target.Bind();
      if (!target.complete()) {
        std::fprintf(stderr, "render_gl: no %dx%d framebuffer\n", size.x, size.y);
        return;
      }
      loop.RunFrame();
      renderer->DrawFrame(size);  // glyphs at this size go into the atlas here, not in the timing
      // Only the drawing is timed: each sample's game frame runs before its clock starts.
      std::vector<double> samples;
      for (int i = 0; i < frames; ++i) {
        loop.RunFrame();
        target.Bind();
        const auto start = std::chrono::steady_clock::now();
        renderer->DrawFrame(size);
        glFinish();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      std::nth_element(samples.begin(), samples.begin() + frames / 2, samples.end());
      bench::ReportFigure(figure, samples[frames / 2], "ms");
    };
    measure({540, 960}, "frame_render_ms_540x960");
    bench::ReportFigure("draw_calls_per_frame", renderer->lastStats().drawCalls, "calls");
    bench::ReportFigure("triangles_per_frame", static_cast<double>(renderer->lastStats().triangles), "triangles");
    measure({1080, 1920}, "frame_render_ms_1080x1920");
    bench::ReportFigure("peak_rss_mb", PeakRssMegabytes(), "MB");

    engine.scenes().LoadNow(torre::kGameScene);
    loop.RunSeconds(2.0);  // the level-start banner has gone
    if (bench::OpenAchievementsScreenWithEverySection()) {
      loop.RunFrame();
      measure({540, 960}, "achievements_screen_render_ms_540x960");
      bench::ReportFigure("achievements_screen_draw_calls", renderer->lastStats().drawCalls, "calls");
      measure({1080, 1920}, "achievements_screen_render_ms_1080x1920");
    } else {
      std::fprintf(stderr, "render_gl: the achievements screen did not open\n");
    }

    // The other screens, each on a fresh game scene at the phone's size.
    const glm::ivec2 phone{540, 960};
    platform::Screen::SetSize(phone.x, phone.y);
    const Target target(phone);
    auto drawCalls = [&](const char* figure, const std::function<bool(torre::GameManager&)>& open) {
      engine.scenes().LoadNow(torre::kGameScene);
      loop.RunSeconds(2.0);
      platform::GameObject* holder = platform::GameObject::Find(torre::names::kGameManager);
      auto* gm = holder ? holder->GetComponent<torre::GameManager>() : nullptr;
      if (!gm || !open(*gm)) {
        std::fprintf(stderr, "render_gl: %s: the screen did not open\n", figure);
        return;
      }
      loop.RunSeconds(1.0);  // the screen's own animations have settled
      target.Bind();
      renderer->DrawFrame(phone);
      bench::ReportFigure(figure, renderer->lastStats().drawCalls, "calls");
    };
    drawCalls("start_screen_draw_calls", [](torre::GameManager& gm) { return gm.menuUI->activeSelf(); });
    drawCalls("store_screen_draw_calls", [](torre::GameManager& gm) {
      gm.botonEstrellasUI->Press();
      return gm.starStoreUI->activeSelf();
    });
    drawCalls("settings_panel_draw_calls", [](torre::GameManager& gm) {
      gm.botonConfigUI->Press();
      return gm.configUI->activeSelf();
    });
    // The console over a run: the game's draw calls and the console's.
    if (auto gui = platform::ImGuiLayer::Create(*window, error)) {
      engine.scenes().LoadNow(torre::kGameScene);
      loop.RunSeconds(2.0);
      loop.Tap({270, 350});
      loop.RunSeconds(1.0);
      platform::GameObject* aids = platform::GameObject::Find("DebugAids");
      auto* console = aids ? aids->GetComponent<torre::Console>() : nullptr;
      if (console) {
        console->show = true;
        for (int i = 0; i < 3; ++i) {  // ImGui lays a new window out over its first frames
          loop.RunFrame();
          target.Bind();
          renderer->DrawFrame(phone);
          gui->Begin();
          engine.SendGUI();
          gui->End();
        }
        bench::ReportFigure("console_draw_calls", renderer->lastStats().drawCalls + gui->lastDrawCalls(), "calls");
      } else {
        std::fprintf(stderr, "render_gl: no console in the game scene\n");
      }
    } else {
      std::fprintf(stderr, "render_gl: no console figure (%s)\n", error.c_str());
    }
    services.render.SetBackend(nullptr);
  }
  platform::Clock::Install(previousClock);
  platform::PlayerPrefs::Close();
  std::filesystem::remove_all(dataDir);
});

}  // namespace
