#pragma once
// The camera rig follows the ball down the tower, easing towards each new lowest
// height; it never rises by itself and never turns.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace torre {

class OrbitController : public platform::Component {
 public:
  platform::Ref<platform::GameObject> player;
  float playerPos = 0;  // the lowest height the ball has reached

  void FixedUpdate() override;
};

}  // namespace torre
