/*
 * Records the ball's lowest height and moves the rig part of the way down to it on each physics
 * step.
 */
#include "ball/orbit_controller.h"

#include <algorithm>

#include "platform/core/time.h"

namespace torre {

void OrbitController::FixedUpdate() {
  platform::GameObject* ball = player.get();
  if (!ball) return;
  const float ballHeight = ball->transform().position().y;
  if (ballHeight < playerPos) playerPos = ballHeight;
  glm::vec3 rig = transform().position();
  // A bounce leaves playerPos alone, so it cannot lift the rig. With a 0.02 s step, k is 0.22 and
  // a gap of 10 shrinks to 7.8.
  if (rig.y > playerPos) {
    const float k = std::clamp(platform::Time::fixedDeltaTime() * 11.0f, 0.0f, 1.0f);
    rig.y = rig.y + (playerPos - rig.y) * k;
    transform().SetPosition(rig);
  }
}

}  // namespace torre
