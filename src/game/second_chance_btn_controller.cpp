/*
 * Runs the offer's countdown: each Update drains the ring, and the one that empties it hides the
 * label and the button and stamps the time from which IsLateTapOnButton measures.
 */
#include "game/second_chance_btn_controller.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace torre {

void SecondChanceBtnController::Start() {
  currentTime = duration;
}

void SecondChanceBtnController::Update() {
  currentTime -= platform::Time::deltaTime();
  // A zero or negative duration gives 0 without dividing, so the offer ends at its first update; 1
  // of 4 seconds left fills 0.25.
  const float fill = duration > 0 ? std::clamp(currentTime / duration, 0.0f, 1.0f) : 0.0f;
  if (circle) circle->SetFillAmount(fill);
  if (fill > 0) return;
  // The label goes with the button: it must not promise an offer that is gone.
  if (label) label->gameObject()->SetActive(false);
  endedAt_ = platform::Time::time();
  gameObject()->SetActive(false);
}

bool SecondChanceBtnController::IsLateTapOnButton(glm::vec2 screen) const {
  if (endedAt_ < 0 || platform::Time::time() - endedAt_ > kLateTapSeconds) return false;
  const auto* rect = gameObject()->GetComponent<platform::RectTransform>();
  return rect && rect->ContainsScreenPoint(screen);
}

}  // namespace torre
