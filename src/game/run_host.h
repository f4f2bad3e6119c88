#pragma once
// What the ball's rules and the bot ask of the run controller: the run's state and
// screens, and the run's steps they set off (a ring passed, the finish, a death, a
// restart). The run controller implements it, so they never include it; they hold it
// as a weak reference (`gm`) and reach it through RunHostOf, which reads as none once
// the scene has gone.
#include "game/run_screens.h"
#include "game/run_state.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "shared/tags.h"

namespace torre {

struct AchievementScreens;
struct StoreScreens;

class RunHost {
 public:
  [[nodiscard]] virtual RunState& Run() = 0;
  [[nodiscard]] virtual const RunState& Run() const = 0;
  [[nodiscard]] virtual const RunScreens& RunUI() const = 0;
  [[nodiscard]] virtual const StoreScreens& StoreUI() const = 0;
  [[nodiscard]] virtual const AchievementScreens& AchievementsUI() const = 0;

  // Puts the next ring at the bottom of the tower.
  virtual void NuevaPlataforma() = 0;
  // Grows the level progress bar to the rings passed.
  virtual void ActualizarProgressBar() = 0;
  // The ball reached the finish.
  virtual void CompleteLevel() = 0;
  // The ball died: the routine that ends the run.
  virtual platform::Routine EndGame() = 0;
  // Starts the level again.
  virtual void RestartLevel() = 0;

 protected:
  ~RunHost() = default;
};

// The run controller behind `gm`, or nullptr when it is unset, gone or not one.
[[nodiscard]] inline RunHost* RunHostOf(const platform::Ref<platform::Component>& gm) {
  return dynamic_cast<RunHost*>(gm.get());
}

// The scene's run controller (on the object named names::kGameManager), or nullptr.
[[nodiscard]] inline platform::Component* FindRunController() {
  const platform::GameObject* holder = platform::GameObject::Find(names::kGameManager);
  return holder ? dynamic_cast<platform::Component*>(holder->GetComponent<RunHost>()) : nullptr;
}

}  // namespace torre
