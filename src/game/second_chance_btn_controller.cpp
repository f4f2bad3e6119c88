/*
 * Counts a timer down each frame, shrinks the ring with it and hides the object at zero.
 */
#include "game/second_chance_btn_controller.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

namespace torre {

void SecondChanceBtnController::Start() { currentTime = duration; }

void SecondChanceBtnController::Update() {
  currentTime -= platform::Time::deltaTime();
  // With 1 of 4 seconds left this gives 0.25. The clamp yields exactly 0 at the end, so the
  // equality test below holds.
  const float fill = duration > 0 ? std::clamp(currentTime / duration, 0.0f, 1.0f) : 0.0f;
  if (circle) circle->SetFillAmount(fill);
  if (fill == 0) gameObject()->SetActive(false);
}

}  // namespace torre
