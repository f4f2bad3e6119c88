#pragma once
// The stages of start-up on standard error, for the benchmark of the wait for the
// first frame, when TORRE_STAGE_TIMES is set: one line "stage: NAME MS" per stage, MS
// on the monotonic clock that every process of the machine shares (so the benchmark
// that started the game can subtract the moment it did).
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"

namespace torre {

class StartUpStages final : public platform::EngineSystem {
 public:
  [[nodiscard]] static bool enabled();
  // One line for the stage reached now, when enabled.
  static void Mark(const char* stage);

  // The first frame presented, the switch to the game scene, the game scene built, its
  // first frame's logic run (before anything of it is drawn) and that frame presented.
  void Presented();
  void SceneUnloading() override;
  void Animate(float dt) override;
  void SceneLoaded(const platform::SceneInfo& scene);

 private:
  bool firstPresented_ = false;
  bool switching_ = false;
  bool gameBuilt_ = false;
  bool gameStepped_ = false;
  bool gamePresented_ = false;
  int presentsSinceBuilt_ = 0;
};

}  // namespace torre
