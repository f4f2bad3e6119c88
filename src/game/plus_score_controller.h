#pragma once
// The floating "+N" label shown for a passed platform; its animation hides it when it
// ends, and the next pass shows it again (a label made per pass cost a hitch to build
// and another to destroy). A fast fall scores ring after ring: a label shown pushes the
// ones still rising beside it ahead in their animation, so they never pile up into one
// unreadable stack.
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace torre {

class PlusScoreController : public platform::Component {
 public:
  static constexpr float kPushAhead = 0.3f;  // seconds of their animation

  platform::Ref<platform::Text> text;

  // Shows `score` in colour `c` on top of its siblings, rising from the start.
  void Show(int score, const platform::Color& c);
  PlusScoreController* SetText(int score);
  void SetTextColor(const platform::Color& c);
  // Called by the label's animation when it ends.
  void Hide();
  const platform::OperationTable& Operations() const override;
};

// Writes "+N" into a label of its own; a scene may bind setScore.
class NewScore : public platform::Component {
 public:
  platform::Ref<platform::Text> newScore;

  void setScore(int amount);
};

}  // namespace torre
