#pragma once
// On the tower axis: when the finish platform's trigger meets it, the axis lets go of
// its holder and stays where it is in the world from then on.
#include "platform/core/component.h"

namespace torre {

class EjeController : public platform::Component {
 public:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace torre
