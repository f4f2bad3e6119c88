#pragma once
// Sizes its own rect to what its content asks: the min or preferred size of the
// rect's layout group, texts and images (or its LayoutElement). A scroll view's
// content uses it so the list grows and shrinks as rows are shown and hidden; a
// label with one fits its text.
#include <array>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/layout_changes.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class ContentSizeFitter final : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal();
  void SetLayoutVertical();
  // Whether a mode or the size the content asks for differs from the last fit.
  [[nodiscard]] bool InputsChanged() const;

  void Awake() override { RectTransform::PartAdded(*gameObject()); }
  void OnEnable() override { LayoutChanges::Mark(transform()); }
  void OnDisable() override { LayoutChanges::Mark(transform()); }

 private:
  struct Fitted {
    FitMode mode = FitMode::Unconstrained;
    float size = 0;  // what the content asked for; unused when unconstrained
    friend bool operator==(const Fitted&, const Fitted&) = default;
  };
  void Fit(Axis axis, FitMode mode);

  std::array<Fitted, 2> fitted_;
};

}  // namespace platform
