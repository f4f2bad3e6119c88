/*
 * Switches between two store sections and eases two filler widths towards the matching layout.
 * Show toggles the sections at once but only sets the target widths; Update then moves the fillers
 * a little each frame. Start goes through Show too, so the opening choice is applied the same way
 * as a tab's.
 */
#include "store/store_sections_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/ui/layout_element.h"
#include "store/store_host.h"

namespace torre {

namespace {

// Moves the width by the share t of what is left: from 0.5 to 0 with t = 0.2 it gives 0.4, then
// 0.32. Within 0.001 it snaps, since such steps alone would only creep closer.
void Approach(platform::LayoutElement* filler, float target, float t) {
  if (!filler) return;
  float w = filler->flexibleWidth;
  w += (target - w) * t;
  if (std::fabs(w - target) < 0.001f) w = target;
  filler->flexibleWidth = w;
}

}  // namespace

const platform::OperationTable& StoreSectionsController::Operations() const {
  static const auto table = platform::MakeOperations<StoreSectionsController>({
      {"MostrarBolas", &StoreSectionsController::MostrarBolas},
      {"MostrarSkills", &StoreSectionsController::MostrarSkills},
  });
  return table;
}

void StoreSectionsController::Start() {
  if (mostrarBolasOnStart) {
    MostrarBolas();
  } else {
    MostrarSkills();
  }
}

void StoreSectionsController::Update() {
  const float t = std::clamp(platform::Time::deltaTime() * damp, 0.0f, 1.0f);
  Approach(fillerIzq.get(), fillerIzqSize, t);
  Approach(fillerDer.get(), fillerDerSize, t);
}

void StoreSectionsController::MostrarBolas() {
  Show(true);
}

void StoreSectionsController::MostrarSkills() {
  Show(false);
}

void StoreSectionsController::Show(bool balls) {
  if (sectionBalls) sectionBalls->SetActive(balls);
  if (sectionSkills) sectionSkills->SetActive(!balls);
  fillerIzqSize = balls ? 0.0f : 0.5f;
  fillerDerSize = balls ? 0.5f : 0.0f;
  if (StoreHost* host = HostOf(gm)) host->PlayButtonClick();
}

}  // namespace torre
