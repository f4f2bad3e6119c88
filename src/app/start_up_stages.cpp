#include "app/start_up_stages.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "scenes/scenes.h"

namespace torre {

bool StartUpStages::enabled() {
  static const bool on = std::getenv("TORRE_STAGE_TIMES") != nullptr;
  return on;
}

void StartUpStages::Mark(const char* stage) {
  if (!enabled()) return;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(stderr, "stage: %s %.3f\n", stage, std::chrono::duration<double, std::milli>(now).count());
  std::fflush(stderr);
}

void StartUpStages::Presented() {
  if (!firstPresented_) {
    firstPresented_ = true;
    Mark("first_present");
  } else if (gameBuilt_ && !gamePresented_) {
    // The load ran at the end of a splash frame, ahead of that frame's swap: the game
    // scene is in the frame after it.
    if (presentsSinceBuilt_++ == 0) return;
    gamePresented_ = true;
    Mark("game_first_present");
  }
}

void StartUpStages::SceneUnloading() {
  if (!firstPresented_ || switching_ || gameBuilt_) return;
  switching_ = true;
  Mark("game_scene_load");
}

void StartUpStages::Animate(float /*dt*/) {
  // Systems animate after the frame's logic and before any of them draws.
  if (!gameBuilt_ || gameStepped_) return;
  gameStepped_ = true;
  Mark("game_first_step");
}

void StartUpStages::SceneLoaded(const platform::SceneInfo& scene) {
  if (scene.name != kGameScene || gameBuilt_) return;
  gameBuilt_ = true;
  Mark("game_scene_built");
}

}  // namespace torre
