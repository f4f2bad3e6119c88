#pragma once
// A second display of the shield's time: once started it empties over `duration` and
// stays empty.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
}  // namespace platform

namespace torre {

class ShieldRadialController : public platform::Component {
 public:
  platform::Ref<platform::Image> image;
  float duration = 5;
  bool unfill = false;
  float time = 1;

  void Update() override;
  void StartUnfilling();

  const platform::OperationTable& Operations() const override;
};

}  // namespace torre
