/*
 * Runs a shield from the button press until its time is used up. ActivarBoton enables the button
 * when the host and the stored count allow it; ActivarEscudo spends one shield and sets `unfill`,
 * which lets Update drain `time` and call DesactivarEscudo at the end.
 */
#include "store/shield_button_controller.h"

#include <string>

#include "platform/core/time.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/store_host.h"
#include "store/store_keys.h"

namespace torre {

using platform::PlayerPrefs;

const platform::OperationTable& ShieldButtonController::Operations() const {
  static const auto table = platform::MakeOperations<ShieldButtonController>({
      {"ActivarBoton", &ShieldButtonController::ActivarBoton},
      {"DesactivarBoton", &ShieldButtonController::DesactivarBoton},
      {"ActivarEscudo", &ShieldButtonController::ActivarEscudo},
      {"DesactivarEscudo", &ShieldButtonController::DesactivarEscudo},
  });
  return table;
}

void ShieldButtonController::Start() {
  DesactivarBoton();
}

void ShieldButtonController::Update() {
  if (!unfill) return;
  // `time` is a share, not seconds: with a duration of 5, a frame of 0.02 s takes 0.004, so a full
  // shield lasts 250 such frames.
  time -= platform::Time::deltaTime() / duration;
  if (time > 0) {
    if (image) image->SetFillAmount(time);
    return;
  }
  DesactivarEscudo();
  // The share goes back to full for a later shield, while the image stays empty.
  time = 1;
  if (image) image->SetFillAmount(0);
}

void ShieldButtonController::ActivarBoton() {
  const StoreHost* host = HostOf(gm);
  if (host && !host->UsoSkillShield() && PlayerPrefs::GetInt(store_keys::kSkillShield, 0) > 0 && button) {
    button->SetInteractable(true);
  }
}

void ShieldButtonController::DesactivarBoton() {
  if (button) button->SetInteractable(false);
}

void ShieldButtonController::ActivarEscudo() {
  const int owned = PlayerPrefs::GetInt(store_keys::kSkillShield, 0);
  StoreHost* host = HostOf(gm);
  // Without an owned shield or a host nothing is spent, so the count can't drop below 0 here.
  if (owned <= 0 || !host) return;
  host->UsarSkillShield();
  if (shield) shield->SetActive(true);
  unfill = true;
  PlayerPrefs::SetInt(store_keys::kSkillShield, owned - 1);
  if (text) text->text = std::to_string(owned - 1);
  DesactivarBoton();
  host->PlayButtonClick();
}

void ShieldButtonController::DesactivarEscudo() {
  if (StoreHost* host = HostOf(gm)) host->SetEscudo(false);
  if (shield) shield->SetActive(false);
  unfill = false;
}

}  // namespace torre
