/*
 * Spends owned boosts from the run. The button starts disabled, ActivarBoton opens it when the
 * host and the stored count allow, and a press uses one boost and closes it again.
 */
#include "store/boost_button_controller.h"

#include <string>

#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/store_host.h"
#include "store/store_keys.h"

namespace torre {

using platform::PlayerPrefs;

const platform::OperationTable& BoostButtonController::Operations() const {
  static const auto table = platform::MakeOperations<BoostButtonController>({
      {"ActivarBoton", &BoostButtonController::ActivarBoton},
      {"DesactivarBoton", &BoostButtonController::DesactivarBoton},
      {"ActivarBoost", &BoostButtonController::ActivarBoost},
  });
  return table;
}

void BoostButtonController::Start() {
  DesactivarBoton();
}

// Only ever enables: when a condition fails, the button keeps its current state.
void BoostButtonController::ActivarBoton() {
  const StoreHost* host = HostOf(gm);
  if (host && !host->UsoSkillBoost() && PlayerPrefs::GetInt(store_keys::kSkillBoost, 0) > 0 && button) {
    button->SetInteractable(true);
  }
}

void BoostButtonController::DesactivarBoton() {
  if (button) button->SetInteractable(false);
}

void BoostButtonController::ActivarBoost() {
  const int owned = PlayerPrefs::GetInt(store_keys::kSkillBoost, 0);
  StoreHost* host = HostOf(gm);
  // Checked before anything changes, so without a boost or a host nothing is spent.
  if (owned <= 0 || !host) return;
  host->UsarSkillBoost();
  // With 3 owned, 2 is stored and shown.
  PlayerPrefs::SetInt(store_keys::kSkillBoost, owned - 1);
  if (text) text->text = std::to_string(owned - 1);
  // Closing the button here stops a second press from spending another boost in the same attempt.
  DesactivarBoton();
  host->PlayButtonClick();
}

}  // namespace torre
