/*
 * Collects the names of the game scene's unset references and hands them to the installed
 * reporter, or to the error log when there is none. The check finds the run controller, gathers
 * names group by group and passes them on through one shared reporter slot, so a reporter has to
 * be installed before the check runs.
 */
#include "scenes/wiring_check.h"

#include <utility>

#include "game/game_manager.h"
#include "game/run_host.h"
// The referenced types, complete: whether a reference is set resolves it.
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "store/boost_button_controller.h"
#include "store/estrellas_actuales_controller.h"
#include "store/shield_button_controller.h"
#include "store/skills_hud_controller.h"

namespace torre {

namespace wiring {

namespace {

// Built empty on first use, so it is ready even for a caller that runs during static
// initialisation.
Reporter& CurrentReporter() {
  static Reporter reporter;
  return reporter;
}

}  // namespace

void SetReporter(Reporter reporter) {
  CurrentReporter() = std::move(reporter);
}

void Report(const std::string& scene, const std::vector<std::string>& unset) {
  if (const Reporter& reporter = CurrentReporter()) {
    reporter(scene, unset);
    return;
  }
  // Only the log path stays quiet on a complete scene; a reporter has already been called with the
  // empty list.
  if (unset.empty()) return;
  std::string line = "Scene " + scene + ": references left unset:";
  for (const std::string& name : unset) line += " " + name;
  platform::Debug::LogError(line);
}

}  // namespace wiring

std::vector<std::string> UnsetGameSceneReferences(const GameManager& gm) {
  std::vector<std::string> unset;
  // The explicit struct argument makes gm convert to the struct that the list's member pointers
  // belong to.
  wiring::AppendUnset<RunState>(gm, "RunState", kRunStateWiring, unset);
  wiring::AppendUnset<RunScreens>(gm, "RunScreens", kRunScreensWiring, unset);
  wiring::AppendUnset<StoreScreens>(gm, "StoreScreens", kStoreScreensWiring, unset);
  wiring::AppendUnset<AchievementScreens>(gm, "AchievementScreens", kAchievementScreensWiring, unset);
  return unset;
}

void CheckGameSceneWiring() {
  // The cast gives null both for no controller and for one of another type; either is then
  // reported as the single name "GameManager".
  const auto* gm = dynamic_cast<const GameManager*>(FindRunController());
  wiring::Report(kGameScene, gm ? UnsetGameSceneReferences(*gm) : std::vector<std::string>{"GameManager"});
}

}  // namespace torre
