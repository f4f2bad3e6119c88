#pragma once
// The splash: on its first frame it schedules Cambiar three seconds later, which
// loads the next scene of the build (the game scene).
#include "platform/core/component.h"

namespace torre {

class introScript : public platform::Component {
 public:
  static constexpr float splashSeconds = 3.0f;

  void Start() override;
  void Cambiar();
  const platform::OperationTable& Operations() const override;
};

}  // namespace torre
