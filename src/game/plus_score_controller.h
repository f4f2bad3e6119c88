#pragma once
// The floating "+N" label shown for a passed platform; its animation removes it.
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace torre {

class PlusScoreController : public platform::Component {
 public:
  platform::Ref<platform::Text> text;

  PlusScoreController* SetText(int score);
  void SetTextColor(const platform::Color& c);
  // Called by the label's animation when it ends.
  void Destroy();
  const platform::OperationTable& Operations() const override;
};

// Writes "+N" into a label of its own; a scene may bind setScore.
class NewScore : public platform::Component {
 public:
  platform::Ref<platform::Text> newScore;

  void setScore(int amount);
};

}  // namespace torre
