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
//
// What the game itself holds (game_owned_rss_*) is that memory less the GL context and
// the renderer as the stages count them, and less what the driver took for drawing
// after that: the pages of its own libraries (llvmpipe, LLVM: the files that opening
// the window mapped) that compiling each new pipeline's shaders brought in, and the
// heap that drawing the frames and the game's pictures kept (a picture handed back to
// the game is the game's).
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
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

// The resident megabytes of each file mapped into this process, by path.
std::map<std::string, double> MappedFileMegabytes() {
  std::ifstream smaps("/proc/self/smaps");
  std::map<std::string, double> files;
  std::string line;
  std::string path;  // of the mapping whose fields follow; empty for anonymous memory
  while (std::getline(smaps, line)) {
    if (line.rfind("Rss:", 0) == 0) {
      if (!path.empty()) files[path] += std::strtod(line.c_str() + 4, nullptr) / 1024.0;
    } else if (const auto dash = line.find('-'); dash != std::string::npos && dash < line.find(' ')) {
      // A mapping's first line: range, permissions, offset, device, inode, path.
      std::istringstream fields(line);
      std::string skip;
      for (int i = 0; i < 5; ++i) fields >> skip;
      fields >> std::ws;
      std::getline(fields, path);
      if (path.empty() || path.front() != '/') path.clear();
    }
  }
  return files;
}

// The GL driver's libraries: the files that opening the window mapped.
struct DriverLibraries {
  std::set<std::string> paths;
  DriverLibraries(const std::map<std::string, double>& before, const std::map<std::string, double>& withWindow) {
    for (const auto& entry : withWindow) {
      if (!before.contains(entry.first)) paths.insert(entry.first);
    }
  }
  [[nodiscard]] double ResidentMegabytes() const {
    double sum = 0;
    for (const auto& [path, megabytes] : MappedFileMegabytes()) {
      if (paths.contains(path)) sum += megabytes;
    }
    return sum;
  }
};

// The heap in use in every arena, megabytes.
double HeapInUseMegabytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

// Hands the game's frames and pictures to the GL renderer and adds up the heap that
// its drawing kept.
class DrawingHeap final : public platform::RenderBackend {
 public:
  explicit DrawingHeap(platform::GlRenderer& renderer) : renderer_(renderer) {}
  void Draw(const platform::RenderFrame& frame) override { renderer_.Draw(frame); }  // keeps it for DrawFrame
  [[nodiscard]] std::vector<std::uint8_t> DrawPicture(const platform::RenderFrame& frame, glm::ivec2 size) override {
    const double before = HeapInUseMegabytes();
    std::vector<std::uint8_t> picture = renderer_.DrawPicture(frame, size);
    kept += HeapInUseMegabytes() - before - static_cast<double>(picture.capacity()) / (1024.0 * 1024.0);
    return picture;
  }
  // The screen's frame, drawn and swapped.
  void DrawFrame(glm::ivec2 size, platform::DesktopWindow& window) {
    const double before = HeapInUseMegabytes();
    renderer_.DrawFrame(size);
    window.Swap();  // as the game's loop does: the driver draws the frame now
    kept += HeapInUseMegabytes() - before;
  }
  double kept = 0;  // megabytes

 private:
  platform::GlRenderer& renderer_;
};

// The part that runs in the process of its own.
void MeasureInWindow(bool quick) {
  platform::Debug::SetLogEnabled(false);
  const double process = OwnMegabytes();
  const auto processFiles = MappedFileMegabytes();
  std::string error;
  auto window = platform::DesktopWindow::Create({}, error);
  if (!window) {
    std::fprintf(stderr, "game_rss: skipped, no GL context (%s)\n", error.c_str());
    return;
  }
  const double withWindow = OwnMegabytes();
  const DriverLibraries driver(processFiles, MappedFileMegabytes());
  const auto dataDir = std::filesystem::temp_directory_path() / ("torre-bench-game-rss-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  platform::DataDirectory::Set(dataDir);
  platform::Random::InitState(5);
  auto clock = std::make_shared<platform::ScriptedClock>();
  platform::Clock::Install(clock);
  {
    platform::Engine engine;
    torre::PlatformServices services(engine, {});
    const double withServices = OwnMegabytes();
    auto renderer = platform::GlRenderer::Create(window->shaderVersionLine(), platform::SystemLanguage::English, error);
    if (!renderer) {
      std::fprintf(stderr, "game_rss: skipped, %s\n", error.c_str());
      return;
    }
    const double withRenderer = OwnMegabytes();
    const double driverWithRenderer = driver.ResidentMegabytes();
    const double glContext = withWindow - process;
    const double rendererAlone = withRenderer - withServices;
    DrawingHeap drawing(*renderer);
    services.render.SetBackend(&drawing);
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
    drawing.DrawFrame(size, *window);
    const double firstFrame = OwnMegabytes();

    const int minutes = quick ? 2 : 25;
    std::vector<double> atMinute(static_cast<std::size_t>(minutes) + 1, 0.0);
    std::vector<double> ownedAtMinute(static_cast<std::size_t>(minutes) + 1, 0.0);
    std::size_t meshesMinuteOne = 0;
    std::size_t meshesMinuteTen = 0;
    for (int frame = 1; frame <= minutes * 3600; ++frame) {
      loop.RunFrame();
      if (frame % 30 == 0) drawing.DrawFrame(size, *window);
      if (frame % 3600 != 0) continue;
      const int minute = frame / 3600;
      const double now = OwnMegabytes();
      const double driverDrawing = driver.ResidentMegabytes() - driverWithRenderer + drawing.kept;
      atMinute[static_cast<std::size_t>(minute)] = now;
      ownedAtMinute[static_cast<std::size_t>(minute)] = now - glContext - rendererAlone - driverDrawing;
      std::printf("game_rss: minute %d %.1f MB (the game's own %.1f MB), %zu GL meshes, %zu uploaded so far\n", minute,
                  now, ownedAtMinute[static_cast<std::size_t>(minute)], renderer->meshes().size(),
                  renderer->meshes().uploads());
      std::fflush(stdout);
      if (minute == 1) meshesMinuteOne = renderer->meshes().size();
      if (minute == std::min(minutes, 10)) meshesMinuteTen = renderer->meshes().size();
    }
    const double minuteOne = atMinute[1];
    const std::size_t ten = static_cast<std::size_t>(std::min(minutes, 10));
    const double minuteTen = atMinute[ten];
    bench::ReportFigure("game_owned_rss_mb", ownedAtMinute[ten], "MB");
    bench::ReportFigure("game_owned_rss_minute_1_mb", ownedAtMinute[1], "MB");
    bench::ReportFigure("game_owned_rss_minute_" + std::to_string(minutes) + "_mb",
                        ownedAtMinute[static_cast<std::size_t>(minutes)], "MB");
    const auto [fewest, most] = std::minmax_element(ownedAtMinute.begin() + 1, ownedAtMinute.end());
    bench::ReportFigure("game_owned_rss_spread_mb", *most - *fewest, "MB");  // flat: near 0
    bench::ReportFigure("game_rss_driver_drawing_mb", atMinute[ten] - glContext - rendererAlone - ownedAtMinute[ten],
                        "MB");  // what drawing took, taken out above
    bench::ReportFigure("game_rss_mb", minuteTen, "MB");
    bench::ReportFigure("game_rss_minute_1_mb", minuteOne, "MB");
    bench::ReportFigure("game_rss_growth_mb", minuteTen - minuteOne, "MB");
    if (minutes >= 25) {
      bench::ReportFigure("game_rss_minute_25_mb", atMinute[25], "MB");
      bench::ReportFigure("game_rss_growth_minute_15_to_25_mb", atMinute[25] - atMinute[15], "MB");
    }
    bench::ReportFigure("game_rss_process_mb", process, "MB");
    bench::ReportFigure("game_rss_gl_context_mb", withWindow - process, "MB");
    bench::ReportFigure("game_rss_services_mb", withServices - withWindow, "MB");  // the engine, sound, physics
    bench::ReportFigure("game_rss_renderer_mb", rendererAlone, "MB");              // shaders, font files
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
