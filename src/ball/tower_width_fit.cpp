#include "ball/tower_width_fit.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/render/camera.h"

namespace torre {

float TowerWidthFit::VerticalFieldOfView(float tunedVertical, float tunedAspect, float aspect) {
  // A degenerate window (minimised, 0 high) keeps the tuned view rather than a wild one.
  if (!(aspect > 0) || !(tunedAspect > 0) || aspect >= tunedAspect) return tunedVertical;
  const float halfWidth = std::tan(glm::radians(tunedVertical) * 0.5f) * tunedAspect;
  return glm::degrees(2.0f * std::atan(halfWidth / aspect));
}

void TowerWidthFit::Start() {
  Apply();
}

void TowerWidthFit::LateUpdate() {
  Apply();
}

void TowerWidthFit::Apply() {
  if (platform::Camera* eye = camera.get()) {
    eye->fieldOfView = VerticalFieldOfView(fieldOfView, tunedAspect, eye->aspect());
  }
}

}  // namespace torre
