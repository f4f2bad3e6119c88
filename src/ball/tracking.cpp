/*
 * Since every step covers a share of what is left, the object slows as it nears the goal.
 */
#include "ball/tracking.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace torre {

void Tracking::Update() {
  const platform::GameObject* target = trackingTarget.get();
  if (!target) return;
  // Above 1 it would overshoot the goal.
  const float k = std::clamp(platform::Time::fixedDeltaTime() * followSpeed, 0.0f, 1.0f);
  const glm::vec3 p = transform().position();
  const glm::vec3 goal = target->transform().position() + glm::vec3(xOffset, yOffset, zOffset);
  transform().SetPosition(p + (goal - p) * k);
}

}  // namespace torre
