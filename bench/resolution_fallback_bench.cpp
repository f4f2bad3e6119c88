// The resolution fallback on the desktop: the real game in a 1080 x 1920 window, drawn by
// the GL renderer through the desktop loop, on a clock that moves 1/30 s a frame, as a
// renderer too slow for the 60 Hz display would. The frame-rate monitor reads 30 fps, the
// game falls back to 80 % after forty readings, and the frames are timed before and after.
// The two screenshots go to the temporary directory.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/platform_services.h"
#include "figures.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/desktop/desktop_loop.h"
#include "platform/desktop/desktop_window.h"
#include "platform/device/device.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "scenes/scenes.h"
#include "themes/settings.h"

namespace {

// Each frame takes 1/30 s of the game's real time, whatever the machine does.
class SlowFrames final : public platform::EngineSystem {
 public:
  explicit SlowFrames(std::shared_ptr<platform::ScriptedClock> clock) : clock_(std::move(clock)) {}
  void Render() override { clock_->Advance(1.0 / 30.0); }

 private:
  std::shared_ptr<platform::ScriptedClock> clock_;
};

// The game's drawing alone, at the size it draws at, timed to the end of its GPU work.
class TimedRenderer final : public platform::FrameRenderer {
 public:
  explicit TimedRenderer(platform::FrameRenderer& inner) : inner_(inner) {}
  void DrawFrame(glm::ivec2 size) override {
    const auto start = std::chrono::steady_clock::now();
    inner_.DrawFrame(size);
    glFinish();
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  double TakeMedian() {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    const double median = samples[samples.size() / 2];
    samples.clear();
    return median;
  }
  std::vector<double> samples;

 private:
  platform::FrameRenderer& inner_;
};

// The median wall time of one whole frame of the loop (game, drawing, scaling up), in ms.
double MedianFrameMs(platform::DesktopLoop& loop, int frames) {
  std::vector<double> samples;
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    loop.RunFrame();
    glFinish();
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(samples.begin(), samples.begin() + frames / 2, samples.end());
  return samples[static_cast<std::size_t>(frames / 2)];
}

const bench::Scenario scenario("resolution_fallback", [](bool quick) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  platform::WindowOptions options;
  options.width = 1080;
  options.height = 1920;
  auto window = platform::DesktopWindow::Create(options, error);
  if (!window) {
    std::fprintf(stderr, "resolution_fallback: skipped, no GL context (%s)\n", error.c_str());
    return;
  }
  const auto dataDir = std::filesystem::temp_directory_path() / "torre-fallback-bench";
  std::filesystem::remove_all(dataDir);
  platform::DataDirectory::Set(dataDir);
  platform::Random::InitState(1);
  torre::Settings::resolutionChanged = false;
  auto clock = std::make_shared<platform::ScriptedClock>();
  auto previousClock = platform::Clock::Install(clock);
  {
    platform::Engine engine;
    SlowFrames slow(clock);
    engine.AddSystem(&slow);
    torre::PlatformServices services(engine, {});
    auto renderer = platform::GlRenderer::Create(window->shaderVersionLine(), platform::SystemLanguage::English, error);
    if (!renderer) {
      std::fprintf(stderr, "resolution_fallback: skipped, %s\n", error.c_str());
      return;
    }
    services.render.SetBackend(renderer.get());
    {
      platform::DesktopLoop loop(engine, *window);
      TimedRenderer timed(*renderer);
      loop.SetRenderer(&timed);
      torre::RegisterScenes(engine.scenes());
      engine.scenes().LoadNow(0);
      for (int i = 0; i < 150; ++i) loop.RunFrame();  // the intro, then the game scene's banner
      // The game asks for 60 frames a second: time the work, not the pacer's sleep.
      platform::Time::SetTargetFrameRate(100000);

      const int frames = quick ? 20 : 90;
      const glm::ivec2 before = loop.renderSize();
      timed.samples.clear();
      const double beforeMs = MedianFrameMs(loop, frames);
      const double beforeDrawMs = timed.TakeMedian();
      const auto shots = std::filesystem::temp_directory_path();
      loop.Run({1, (shots / "torre-fallback-before.png").string()});

      int waited = 0;
      while (!torre::Settings::resolutionChanged && waited < 2400) {
        loop.RunFrame();
        ++waited;
      }
      if (!torre::Settings::resolutionChanged) {
        std::fprintf(stderr, "resolution_fallback: no fallback after %d frames\n", waited);
      } else {
        loop.RunFrame();  // the loop takes up the new size on its next frame
        const glm::ivec2 after = loop.renderSize();
        timed.samples.clear();
        const double afterMs = MedianFrameMs(loop, frames);
        const double afterDrawMs = timed.TakeMedian();
        loop.Run({1, (shots / "torre-fallback-after.png").string()});
        std::printf("resolution_fallback: %dx%d -> %dx%d, screenshots %s/torre-fallback-{before,after}.png\n", before.x,
                    before.y, after.x, after.y, shots.c_str());
        bench::ReportFigure("fallback_frame_ms_before", beforeMs, "ms");
        bench::ReportFigure("fallback_frame_ms_after", afterMs, "ms");
        bench::ReportFigure("fallback_draw_ms_before", beforeDrawMs, "ms");
        bench::ReportFigure("fallback_draw_ms_after", afterDrawMs, "ms");
        bench::ReportFigure("fallback_pixels_ratio", static_cast<double>(after.x) * after.y / (before.x * before.y),
                            "ratio");
      }
      loop.SetRenderer(nullptr);
    }
    services.render.SetBackend(nullptr);
    engine.RemoveSystem(&slow);
  }
  platform::Time::SetTargetFrameRate(-1);
  torre::Settings::resolutionChanged = false;
  platform::Clock::Install(previousClock);
  platform::PlayerPrefs::Close();
  std::filesystem::remove_all(dataDir);
});

}  // namespace
