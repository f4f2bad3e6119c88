#pragma once
// On the level-start banner: its animation ends by calling Destroy, which removes the
// banner and so ends the input block of the scene start.
#include "platform/core/component.h"

namespace torre {

class LevelStartUIController : public platform::Component {
 public:
  void Destroy();
  const platform::OperationTable& Operations() const override;
};

}  // namespace torre
