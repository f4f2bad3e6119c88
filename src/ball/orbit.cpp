/*
 * Turns touch 0's movement into a yaw step in degrees per frame, adds it to an accumulated angle
 * and writes that to the tower as an absolute rotation. The step outlives the frame that set it:
 * with no touches it decays, which gives the coasting.
 */
#include "ball/orbit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"

namespace torre {

using platform::Input;
using platform::Screen;
using platform::TouchPhase;

void Orbit::Start() {
  QT = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void Orbit::Update() {
  const float dt = platform::Time::deltaTime();
  if (Input::touchCount() == 0) {
    if (std::abs(rotacion) > 5) rotacion = rotacion > 0 ? 5.0f : -5.0f;
    const float k = std::clamp(dt * 11.0f, 0.0f, 1.0f);
    // Exponential decay: at dt 0.02 k is 0.22, so a step of 5 becomes 3.9. The clamp on k stops a
    // long frame from reversing the turn.
    rotacion *= 1 - k;
  } else {
    const platform::Touch touch = Input::GetTouch(0);
    const glm::vec2 viewport = Screen::ScreenToViewport(touch.position);
    const glm::vec2 prevViewport = Screen::ScreenToViewport(prevTouchPosition);
    switch (touch.phase) {
      case TouchPhase::Began: {
        const glm::vec2 offset = prevViewport - viewport;
        if (glm::dot(offset, offset) >= 1e-10f) prevTouchPosition = touch.position;
        break;
      }
      case TouchPhase::Moved: {
        const float d = glm::distance(viewport, prevViewport);
        const float t = std::clamp((dt - 0.01666f) / 0.98334f, 0.0f, 1.0f);
        const float lag = 1 + (ajusteLag - 1) * t;
        // With the default factors, a move of 0.01 of the viewport in 0.02 s gives 0.5 degrees.
        // The test on dt avoids dividing by zero in a paused frame.
        const float amount = dt > 0 ? sensitivityModifier * (d / dt) * sensitivityMob * lag : 0.0f;
        const bool fingerJumped = prevTouchCount > 1 && Input::touchCount() == 1 && amount > maxRotationPerFrame;
        if (fingerJumped) {
          // Another finger lifted and touch 0 is now a different finger: take its
          // position as the new reference instead of turning by the jump.
        } else {
          const float direction = touch.position.x > prevTouchPosition.x ? -1.0f : 1.0f;
          rotacion = direction * std::min(amount, kSpikeDegrees);
        }
        prevTouchPosition = touch.position;
        break;
      }
      case TouchPhase::Stationary:
        rotacion = 0;
        prevTouchPosition = touch.position;
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: break;
    }
    prevTouchCount = static_cast<float>(Input::touchCount());
  }
  localRotation += rotacion;
  // Rebuilt from the angle each frame, so quaternion rounding errors don't build up.
  QT = glm::angleAxis(glm::radians(localRotation), glm::vec3(0, 1, 0));
  if (platform::GameObject* tower = world.get()) tower->transform().SetRotation(QT);
}

}  // namespace torre
