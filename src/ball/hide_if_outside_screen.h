#pragma once
// Hides a UI element once no corner of its rectangle is on the screen. It looks only
// every fifth frame, and a hidden object runs no frame steps, so it stays hidden until
// something else shows it.
#include "platform/core/component.h"

namespace torre {

class HideIfOutsideScreen : public platform::Component {
 public:
  int i = 0;  // frames since the last look

  void Update() override;

 private:
  bool reportedMissingRect_ = false;
};

}  // namespace torre
