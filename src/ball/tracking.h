#pragma once
// Eases its object towards `trackingTarget` plus an offset, a fixed fraction of the
// way each frame.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
}

namespace torre {

class Tracking : public platform::Component {
 public:
  platform::Ref<platform::GameObject> trackingTarget;  // the followed object
  float xOffset = 0;
  float yOffset = 0;
  float zOffset = -5;
  float followSpeed = 5;  // each frame closes fixedDeltaTime x followSpeed of the gap (at most all)

  void Update() override;
};

}  // namespace torre
