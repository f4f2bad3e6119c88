#pragma once
// On the main camera: keeps the tower's whole width in view on screens narrower than the
// shape the view was tuned for. From that aspect down the horizontal field of view is
// held (the vertical one grows), so a gap near a ring's edge never falls off the
// screen; wider screens keep the tuned vertical view. The UI is laid out on its own.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Camera;
}

namespace torre {

class TowerWidthFit : public platform::Component {
 public:
  platform::Ref<platform::Camera> camera;
  float fieldOfView = 60;            // vertical, degrees, at the tuned aspect and wider
  float tunedAspect = 9.0f / 16.0f;  // width over height the view was tuned at

  void Start() override;
  void LateUpdate() override;  // before the frame is drawn, so a resized window is followed at once

  // The vertical field of view for a screen of `aspect` (width over height).
  [[nodiscard]] static float VerticalFieldOfView(float tunedVertical, float tunedAspect, float aspect);

 private:
  void Apply();
};

}  // namespace torre
