// The game's memory in a window: the bot plays on a scripted clock, drawn by the GL
// renderer into an offscreen window twice a simulated second (each frame swapped, so
// the driver draws it then, as in the game), and the resident memory
// is read at each stage of the start and after every minute. The figure is minute 10;
// the run goes on to minute 25 (2 minutes in all with --quick) to show whether what
// grew by minute 10 keeps growing or was a cache filling up.
//
// It runs in a process of its own (this program again, asked for the window part), so
// that nothing the other cases allocated is counted; a second time with llvmpipe
// rasterising on the calling thread, to show its worker threads' share.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
    window->Swap();  // as the game's loop does: the driver draws the frame now
    const double firstFrame = OwnMegabytes();

    const int minutes = quick ? 2 : 25;
    std::vector<double> atMinute(static_cast<std::size_t>(minutes) + 1, 0.0);
    std::size_t meshesMinuteOne = 0;
    std::size_t meshesMinuteTen = 0;
    for (int frame = 1; frame <= minutes * 3600; ++frame) {
      loop.RunFrame();
      if (frame % 30 == 0) {
        renderer->DrawFrame(size);
        window->Swap();
      }
      if (frame % 3600 != 0) continue;
      const int minute = frame / 3600;
      atMinute[static_cast<std::size_t>(minute)] = OwnMegabytes();
      std::printf("game_rss: minute %d %.1f MB, %zu GL meshes, %zu uploaded so far\n", minute,
                  atMinute[static_cast<std::size_t>(minute)], renderer->meshes().size(), renderer->meshes().uploads());
      std::fflush(stdout);
      if (minute == 1) meshesMinuteOne = renderer->meshes().size();
      if (minute == std::min(minutes, 10)) meshesMinuteTen = renderer->meshes().size();
    }
    const double minuteOne = atMinute[1];
    const double minuteTen = atMinute[static_cast<std::size_t>(std::min(minutes, 10))];
    bench::ReportFigure("game_rss_mb", minuteTen, "MB");
    bench::ReportFigure("game_rss_minute_1_mb", minuteOne, "MB");
    bench::ReportFigure("game_rss_growth_mb", minuteTen - minuteOne, "MB");
    if (minutes >= 25) {
      bench::ReportFigure("game_rss_minute_25_mb", atMinute[25], "MB");
      bench::ReportFigure("game_rss_growth_minute_15_to_25_mb", atMinute[25] - atMinute[15], "MB");
    }
    bench::ReportFigure("game_rss_process_mb", process, "MB");
    bench::ReportFigure("game_rss_gl_context_mb", withWindow - process, "MB");
    bench::ReportFigure("game_rss_renderer_mb", withRenderer - withWindow, "MB");  // shaders, font files
    bench::ReportFigure("game_rss_scenes_mb", firstFrame - withRenderer, "MB");    // meshes, textures, sprites
    bench::ReportFigure("game_rss_gl_meshes_minute_1", static_cast<double>(meshesMinuteOne), "meshes");
    bench::ReportFigure("game_rss_gl_meshes", static_cast<double>(meshesMinuteTen), "meshes");
    bench::ReportFigure("game_rss_font_atlas_mb",
                        static_cast<double>(renderer->text().atlas().pixels().size()) / (1024.0 * 1024.0), "MB");
    const glm::ivec2 sprites = renderer->ui().sprites().size();
    bench::ReportFigure("game_rss_sprite_atlas_mb", sprites.x * sprites.y * 4.0 / (1024.0 * 1024.0), "MB");
    services.render.SetBackend(nullptr);
  }
  platform::PlayerPrefs::Close();
  std::filesystem::remove_all(dataDir);
}

// Runs the window part in a child with `environment` added and reports its figures,
// each name with `suffix` inserted after "game_rss"; `only` keeps just those figures.
void RunChild(bool quick, const std::vector<std::string>& environment, const std::string& suffix,
              const std::vector<std::string>& only) {
  std::vector<std::string> args{std::filesystem::read_symlink("/proc/self/exe").string(), "--benchmark_filter=NONE",
                                "--scenario=game_rss"};
  if (quick) args.emplace_back("--quick");
  std::vector<std::string> childEnvironment{std::string(kChildVariable) + "=1", "SDL_VIDEODRIVER=offscreen"};
  childEnvironment.insert(childEnvironment.end(), environment.begin(), environment.end());
  bench::ChildProcess child(args, childEnvironment);
  std::string line;
  while (child.ReadLine(line)) {
    char name[128];
    double value = 0;
    char unit[32];
    if (std::sscanf(line.c_str(), "figure: %127s %lf %31s", name, &value, unit) == 3) {
      std::string figure = name;
      if (!only.empty() && std::find(only.begin(), only.end(), figure) == only.end()) continue;
      figure.insert(std::string("game_rss").size(), suffix);
      bench::ReportFigure(figure, value, unit);
    } else if (line.rfind("game_rss:", 0) == 0) {
      std::fprintf(stderr, "%s%s\n", line.c_str(), suffix.empty() ? "" : (" (" + suffix.substr(1) + ")").c_str());
    }
  }
  child.Wait();
}

const bench::Scenario gameRss("game_rss", [](bool quick) {
  if (std::getenv(kChildVariable)) {
    MeasureInWindow(quick);
    return;
  }
  RunChild(quick, {}, "", {});
  // llvmpipe with no worker threads: what stays of the growth is not its threads'.
  RunChild(quick, {"LP_NUM_THREADS=0"}, "_one_raster_thread",
           {"game_rss_mb", "game_rss_minute_1_mb", "game_rss_growth_mb", "game_rss_growth_minute_15_to_25_mb"});
});

}  // namespace
