/*
 * Removes the banner's whole object when "Destroy" is called by name; the table in Operations ties
 * that name to the method.
 */
#include "game/level_start_ui_controller.h"

#include "platform/core/game_object.h"

namespace torre {

void LevelStartUIController::Destroy() {
  platform::Destroy(gameObject());
}

const platform::OperationTable& LevelStartUIController::Operations() const {
  static const auto table =
      platform::MakeOperations<LevelStartUIController>({{"Destroy", &LevelStartUIController::Destroy}});
  return table;
}

}  // namespace torre
