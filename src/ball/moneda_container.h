#pragma once
// On a part inside a coin: the animation playing there ends by calling DisableObj,
// which hides the coin it belongs to (this object's parent).
#include "platform/core/component.h"

namespace torre {

class MonedaContainer : public platform::Component {
 public:
  void DisableObj();

  [[nodiscard]] const platform::OperationTable& Operations() const override;
};

}  // namespace torre
