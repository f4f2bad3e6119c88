#pragma once
// A HUD element that sways with the ball's vertical speed and the tower's turning.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class Rigidbody;
}

namespace torre {

class HUDController : public platform::Component {
 public:
  platform::Ref<platform::GameObject> orbit;  // the turning object that is watched
  platform::Ref<platform::Rigidbody> player;  // the ball's body
  float yAxis = 0, xAxis = 0;                 // rest position
  float yDif = 0, xDif = 0;                   // current offsets
  float xDifPrev = 0;                         // previous rotation sample

  void Start() override;
  void Update() override;
};

}  // namespace torre
