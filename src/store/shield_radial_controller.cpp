/*
 * Drains an image's fill from `time` down once StartUnfilling has been called, taking deltaTime /
 * duration each frame; nothing here stops it or refills it, so one instance serves one shield.
 */
#include "store/shield_radial_controller.h"

#include "platform/core/time.h"
#include "platform/ui/image.h"

namespace torre {

const platform::OperationTable& ShieldRadialController::Operations() const {
  static const auto table = platform::MakeOperations<ShieldRadialController>({
      {"StartUnfilling", &ShieldRadialController::StartUnfilling},
  });
  return table;
}

void ShieldRadialController::Update() {
  if (!unfill) return;
  time -= platform::Time::deltaTime() / duration;
  // Below 0 the image shows empty.
  if (image) image->SetFillAmount(time);
}

void ShieldRadialController::StartUnfilling() {
  unfill = true;
}

}  // namespace torre
