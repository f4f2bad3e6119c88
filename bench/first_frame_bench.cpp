// The wait for the first frame: the game program started in a window under the
// offscreen video driver, its start-up stages read from its own marks
// (TORRE_STAGE_TIMES), each taken from the moment before it was started.
//
// first_frame_ms is what a player waits for: from the start of the process to the
// first frame presented (the splash), plus the switch from the splash to the game
// scene (its build, its first frame step and its first presented frame). The splash's
// own three seconds are the design's and not counted. Best of three starts.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "figures.h"

namespace {

// The stages in the order they come, each named by what ran since the one before.
constexpr std::pair<const char*, const char*> kStages[] = {
    {"main", "process_start"},  // loading, linking, static construction
    {"data_folder_and_rings", "data_folder_and_rings"},
    {"window", "window"},            // SDL and the GL context
    {"audio", "audio"},              // the services and the sound device
    {"renderer", "renderer"},        // shaders, fonts
    {"console", "console"},          // Dear ImGui
    {"intro_scene", "intro_scene"},  // the splash built, the save files read
    {"first_present", "first_frame"},
};
constexpr std::pair<const char*, const char*> kSwitch[] = {
    {"game_scene_built", "game_scene_build"},    // the game scene's objects and pools
    {"game_first_present", "game_first_frame"},  // its first frame step and its drawing
};

// Milliseconds after the start of the process of each stage, or empty when it failed.
std::map<std::string, double> StartOnce() {
  const auto dir = std::filesystem::temp_directory_path() / ("torre-bench-first-frame-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // The splash lasts three seconds of real time; the game is stopped once it has shown
  // the game scene.
  bench::ChildProcess game({bench::GameProgram(), "--frames", "100000", "--data-dir", dir.string()},
                           {"SDL_VIDEODRIVER=offscreen", "TORRE_STAGE_TIMES=1"});
  std::map<std::string, double> stages;
  if (!game.started()) return stages;
  const double start = std::chrono::duration<double, std::milli>(game.startTime().time_since_epoch()).count();
  std::string line;
  while (game.ReadLine(line)) {
    if (line.rfind("stage: ", 0) != 0) continue;
    const auto space = line.rfind(' ');
    stages[line.substr(7, space - 7)] = std::strtod(line.c_str() + space + 1, nullptr) - start;
    if (stages.contains("game_first_present")) break;
  }
  ::kill(game.pid(), SIGTERM);
  game.Wait();
  std::filesystem::remove_all(dir);
  if (!stages.contains("game_first_present")) stages.clear();
  return stages;
}

const bench::Scenario firstFrame("first_frame", [](bool) {
  std::map<std::string, double> best;
  double bestTotal = 0;
  for (int run = 0; run < 3; ++run) {
    auto stages = StartOnce();
    if (stages.empty()) {
      std::fprintf(stderr, "first_frame: skipped, %s did not reach the game scene in a window\n",
                   bench::GameProgram().c_str());
      return;
    }
    const double total = stages["first_present"] + stages["game_first_present"] - stages["game_scene_load"];
    if (best.empty() || total < bestTotal) {
      best = std::move(stages);
      bestTotal = total;
    }
  }
  bench::ReportFigure("first_frame_ms", bestTotal, "ms");
  bench::ReportFigure("first_frame_splash_ms", best["first_present"], "ms");
  bench::ReportFigure("first_frame_game_switch_ms", best["game_first_present"] - best["game_scene_load"], "ms");
  double previous = 0;
  for (const auto& [mark, name] : kStages) {
    bench::ReportFigure(std::string("first_frame_stage_") + name + "_ms", best[mark] - previous, "ms");
    previous = best[mark];
  }
  previous = best["game_scene_load"];
  for (const auto& [mark, name] : kSwitch) {
    bench::ReportFigure(std::string("first_frame_stage_") + name + "_ms", best[mark] - previous, "ms");
    previous = best[mark];
  }
  // The game's first frame split: its logic (the components' Start among it), then its
  // drawing and present.
  bench::ReportFigure("first_frame_stage_game_first_step_ms", best["game_first_step"] - best["game_scene_built"], "ms");
  bench::ReportFigure("first_frame_stage_game_first_draw_ms", best["game_first_present"] - best["game_first_step"],
                      "ms");
});

}  // namespace
