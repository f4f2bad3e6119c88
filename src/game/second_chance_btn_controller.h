#pragma once
// The countdown ring of the second-chance offer: once shown, the offer (the button and
// its label) disappears `duration` seconds later. For a moment after that, a tap on the
// button's spot was meant for the button and is no restart.
#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace torre {

class SecondChanceBtnController : public platform::Component {
 public:
  platform::Ref<platform::Image> circle;
  platform::Ref<platform::Text> label;  // the offer's text, gone with the button
  float duration = 4.0f;
  float currentTime = 0;
  static constexpr float kLateTapSeconds = 0.5f;

  void Start() override;
  void Update() override;

  // A press at `screen` came just after the offer ran out, where its button was.
  [[nodiscard]] bool IsLateTapOnButton(glm::vec2 screen) const;

 private:
  double endedAt_ = -1;  // game time the countdown ran out; negative while it has not
};

}  // namespace torre
