#pragma once
// Destroys its object once it has risen above the top of the screen (as seen by the
// main camera).
#include "platform/core/component.h"

namespace torre {

class DestroyWhenAboveScreen : public platform::Component {
 public:
  void Update() override;
};

}  // namespace torre
