/*
 * Eases a HUD element towards its rest position plus two offsets, one opposing the ball's vertical
 * velocity, the other following the orbit's yaw change since the last frame.
 */
#include "ball/hud_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace torre {
namespace {

// sin(θ/2) of a rotation about the vertical axis: the y part of its quaternion.
float HalfYawSine(const platform::GameObject& turning) {
  return turning.transform().rotation().y;
}

}  // namespace

void HUDController::Start() {
  yAxis = transform().localPosition().y;
  xAxis = transform().localPosition().x;
}

void HUDController::Update() {
  const float dt = platform::Time::deltaTime();
  // 0 for frames up to 0.01666 s, 1 from 1 s on. Long frames shrink the offsets, yDif by up to 10
  // and xDif by up to 50.
  const float t = std::clamp((dt - 0.01666f) / 0.98334f, 0.0f, 1.0f);
  const float vertical = player ? player->velocity().y : 0.0f;
  yDif = (vertical * -0.5f) / (1 + 9 * t);
  const float r = orbit ? HalfYawSine(*orbit) : 0.0f;
  xDif = ((r - xDifPrev) * 1500) / (1 + 49 * t);
  const glm::vec3 here = transform().localPosition();
  const glm::vec3 target(xAxis + xDif, yAxis + yDif, here.z);
  transform().SetLocalPosition(here + (target - here) * std::clamp(dt * 5, 0.0f, 1.0f));
  xDifPrev = orbit ? HalfYawSine(*orbit) : 0.0f;
}

}  // namespace torre
