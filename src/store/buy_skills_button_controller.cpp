#include "store/buy_skills_button_controller.h"

#include "store/store_host.h"
#include "store/store_sections_controller.h"

namespace torre {

const platform::OperationTable& BuySkillsButtonController::Operations() const {
  static const auto table =
      platform::MakeOperations<BuySkillsButtonController>({{"OnClick", &BuySkillsButtonController::OnClick}});
  return table;
}

void BuySkillsButtonController::OnClick() {
  // So a store opened for the first time starts on the skills too.
  if (ssc) ssc->mostrarBolasOnStart = false;
  StoreHost* host = HostOf(gm);
  if (host) host->mostrarEstrellas();
  if (ssc) ssc->MostrarSkills();
  if (host) host->PlayButtonClick();
}

}  // namespace torre
