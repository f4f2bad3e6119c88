#pragma once
// On the start screen's info line: when the store link the player pressed found nothing
// to open it, the line says so for a moment, so the button never seems dead.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/device/device.h"

namespace platform {
class Text;
}  // namespace platform

namespace torre {

class GameManager;

class LinkNotice : public platform::Component {
 public:
  platform::Ref<GameManager> gm;
  platform::Ref<platform::Text> label;
  float seconds = 2.5f;  // how long the notice stays

  void Update() override;

 private:
  platform::LinkOutcome watched_;  // the last opening seen
  bool settled_ = true;            // its outcome is known and dealt with
  float shownFor_ = -1;            // below 0: not showing
};

}  // namespace torre
