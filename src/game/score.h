#pragma once
// The running score is the text of the score label itself: there is no other number.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace torre {

class Score : public platform::Component {
 public:
  platform::Ref<platform::Text> score;  // the label whose text is the score in decimal

  void AddScore(int amount);
  [[nodiscard]] int GetScore() const;
};

}  // namespace torre
