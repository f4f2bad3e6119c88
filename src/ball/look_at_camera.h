#pragma once
// Keeps its object turned towards the main camera (its forward points at it).
#include "platform/core/component.h"

namespace torre {

class LookAtCamera : public platform::Component {
 public:
  void Update() override;
};

}  // namespace torre
