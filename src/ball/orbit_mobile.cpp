/*
 * Accumulates a yaw in degrees from moving touches and turns the parent's rotation part of the way
 * towards it. Start has to run first to find the parent; without one the yaw still accumulates,
 * but nothing turns.
 */
#include "ball/orbit_mobile.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/device/screen.h"

namespace torre {

using platform::Screen;
using platform::TouchPhase;

void OrbitMobile::Start() {
  platform::Transform* parent = transform().parent();
  objParent = parent ? parent->gameObject() : nullptr;
}

void OrbitMobile::Update() {
  for (const platform::Touch& touch : platform::Input::touches()) {
    if (touch.phase == TouchPhase::Began) {
      prevTouch = touch;
    } else if (touch.phase == TouchPhase::Moved) {
      const float d =
          glm::distance(Screen::ScreenToViewport(touch.position), Screen::ScreenToViewport(prevTouch.position));
      // A viewport distance of 0.1 over 0.02 s gives 10 degrees; a touch with no elapsed time
      // gives 0 instead of dividing by zero.
      const float a = touch.deltaTime > 0 ? d / touch.deltaTime * 2 : 0.0f;
      localRotation += touch.position.x > prevTouch.position.x ? a : -a;
      prevTouch = touch;
      if (platform::GameObject* parent = objParent.get()) {
        const glm::quat target = glm::angleAxis(glm::radians(localRotation), glm::vec3(0, 1, 0));
        // With damp at 5 and a 0.02 s step, each Moved touch closes a tenth of the remaining
        // angle.
        const float fraction = std::clamp(platform::Time::fixedDeltaTime() * damp, 0.0f, 1.0f);
        parent->transform().SetRotation(glm::slerp(parent->transform().rotation(), target, fraction));
      }
    }
  }
}

}  // namespace torre
