#pragma once
// Sizes its own rect to what its content asks: the min or preferred size of the
// rect's layout group, texts and images (or its LayoutElement). A scroll view's
// content uses it so the list grows and shrinks as rows are shown and hidden; a
// label with one fits its text.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class ContentSizeFitter final : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal();
  void SetLayoutVertical();

  void Awake() override { RectTransform::PartAdded(*gameObject()); }
};

}  // namespace platform
