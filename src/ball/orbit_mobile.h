#pragma once
// An older touch rotation that turns its own parent; scenes may use it on their own.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"

namespace torre {

class OrbitMobile : public platform::Component {
 public:
  platform::Ref<platform::GameObject> objParent;
  platform::Touch prevTouch;
  float localRotation = 0;
  float sensibility = 0;  // unused
  float damp = 5;

  void Start() override;
  void Update() override;
};

}  // namespace torre
