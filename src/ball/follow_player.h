#pragma once
// Keeps its object at the position of `player`.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
}

namespace torre {

class FollowPlayer : public platform::Component {
 public:
  platform::Ref<platform::GameObject> player;  // the followed object

  void Update() override;
};

}  // namespace torre
