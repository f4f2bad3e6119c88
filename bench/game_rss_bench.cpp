// The game's memory in a window: the bot plays 10 minutes (2 with --quick) on a
// scripted clock, drawn by the GL renderer into an offscreen window twice a simulated
// second, and the resident memory is read at each stage of the start and after the
// first and the last minute. Flat means the two minutes agree.
//
// It runs in a process of its own (this program again, asked for the window part), so
// that nothing the other cases allocated is counted.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/platform_services.h"
#include "autoplay/autoplay_bot.h"
#include "child_process.h"
#include "figures.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/desktop/desktop_window.h"
#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/headless/headless_loop.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/gl_text_atlas.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "scenes/scenes.h"

namespace {

constexpr const char* kChildVariable = "TORRE_BENCH_GAME_RSS_CHILD";

double OwnMegabytes() {
  return bench::ResidentMegabytes(::getpid());
}

// The part that runs in the process of its own.
void MeasureInWindow(bool quick) {
  platform::Debug::SetLogEnabled(false);
  const double process = OwnMegabytes();
  std::string error;
  auto window = platform::DesktopWindow::Create({}, error);
  if (!window) {
    std::fprintf(stderr, "game_rss: skipped, no GL context (%s)\n", error.c_str());
    return;
  }
  const double withWindow = OwnMegabytes();
  const auto dataDir = std::filesystem::temp_directory_path() / ("torre-bench-game-rss-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  platform::DataDirectory::Set(dataDir);
  platform::Random::InitState(5);
  auto clock = std::make_shared<platform::ScriptedClock>();
  platform::Clock::Install(clock);
  {
    platform::Engine engine;
    torre::PlatformServices services(engine, {});
    auto renderer = platform::GlRenderer::Create(window->shaderVersionLine(), platform::SystemLanguage::English, error);
    if (!renderer) {
      std::fprintf(stderr, "game_rss: skipped, %s\n", error.c_str());
      return;
    }
    const double withRenderer = OwnMegabytes();
    services.render.SetBackend(renderer.get());
    platform::HeadlessLoop loop(engine, clock);
    torre::RegisterScenes(engine.scenes());
    engine.scenes().AddLoadedListener([](const platform::SceneInfo& scene) {
      if (scene.name == torre::kGameScene) {
        platform::GameObject::Create(torre::AutoplayBot::kObjectName)->AddComponent<torre::AutoplayBot>();
      }
    });
    const glm::ivec2 size{540, 960};
    platform::Screen::SetSize(size.x, size.y);
    engine.scenes().LoadNow(0);
    loop.RunFrame();
    renderer->DrawFrame(size);
    const double firstFrame = OwnMegabytes();

    const int minutes = quick ? 2 : 10;
    double minuteOne = 0;
    std::size_t meshesMinuteOne = 0;
    for (int frame = 1; frame <= minutes * 3600; ++frame) {
      loop.RunFrame();
      if (frame % 30 == 0) renderer->DrawFrame(size);
      if (frame == 3600) {
        minuteOne = OwnMegabytes();
        meshesMinuteOne = renderer->meshes().size();
      }
    }
    const double last = OwnMegabytes();
    bench::ReportFigure("game_rss_mb", last, "MB");
    bench::ReportFigure("game_rss_minute_1_mb", minuteOne, "MB");
    bench::ReportFigure("game_rss_growth_mb", last - minuteOne, "MB");
    bench::ReportFigure("game_rss_process_mb", process, "MB");
    bench::ReportFigure("game_rss_gl_context_mb", withWindow - process, "MB");
    bench::ReportFigure("game_rss_renderer_mb", withRenderer - withWindow, "MB");  // shaders, font files
    bench::ReportFigure("game_rss_scenes_mb", firstFrame - withRenderer, "MB");    // meshes, textures, sprites
    bench::ReportFigure("game_rss_gl_meshes_minute_1", static_cast<double>(meshesMinuteOne), "meshes");
    bench::ReportFigure("game_rss_gl_meshes", static_cast<double>(renderer->meshes().size()), "meshes");
    bench::ReportFigure("game_rss_font_atlas_mb",
                        static_cast<double>(renderer->text().atlas().pixels().size()) / (1024.0 * 1024.0), "MB");
    services.render.SetBackend(nullptr);
  }
  platform::PlayerPrefs::Close();
  std::filesystem::remove_all(dataDir);
}

const bench::Scenario gameRss("game_rss", [](bool quick) {
  if (std::getenv(kChildVariable)) {
    MeasureInWindow(quick);
    return;
  }
  std::vector<std::string> args{std::filesystem::read_symlink("/proc/self/exe").string(), "--benchmark_filter=NONE",
                                "--scenario=game_rss"};
  if (quick) args.emplace_back("--quick");
  bench::ChildProcess child(args, {std::string(kChildVariable) + "=1", "SDL_VIDEODRIVER=offscreen"});
  std::string line;
  while (child.ReadLine(line)) {
    char name[128];
    double value = 0;
    char unit[32];
    if (std::sscanf(line.c_str(), "figure: %127s %lf %31s", name, &value, unit) == 3) {
      bench::ReportFigure(name, value, unit);
    } else if (line.rfind("game_rss:", 0) == 0) {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }
  child.Wait();
});

}  // namespace
