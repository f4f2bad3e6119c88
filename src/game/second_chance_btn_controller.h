#pragma once
// The countdown ring of the second-chance offer: once shown, the offer disappears
// `duration` seconds later.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
}

namespace torre {

class SecondChanceBtnController : public platform::Component {
 public:
  platform::Ref<platform::Image> circle;
  float duration = 4.0f;
  float currentTime = 0;

  void Start() override;
  void Update() override;
};

}  // namespace torre
