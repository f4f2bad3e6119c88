/*
 * Eases the bar towards `finalY`, which Mover changes; Update rests while both heights are equal.
 */
#include "store/skills_hud_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace torre {

void SkillsHUDController::Start() {
  currentY = finalY;
}

void SkillsHUDController::Update() {
  if (currentY == finalY || !rect) return;
  glm::vec2 p = rect->anchoredPosition();
  // A 0.02 s frame covers a fifth of the gap, 100 to 80 to 64; the clamp prevents overshoot on
  // long frames.
  const float t = std::clamp(platform::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
  currentY = p.y + (finalY - p.y) * t;
  if (std::fabs(currentY - finalY) < 0.001f) currentY = finalY;
  p.y = currentY;
  rect->SetAnchoredPosition(p);
}

void SkillsHUDController::Mover(float newFinalY) {
  if (buySkillsButton) buySkillsButton->SetActive(false);
  finalY = newFinalY;
}

}  // namespace torre
