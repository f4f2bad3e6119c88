/*
 * Sizes a rect to what its content asks for, one axis per call, and remembers each request.
 * InputsChanged asks the content again and compares, which lets a layout pass be skipped while the
 * answers stay the same.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/core/game_object.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

float ContentSize(const RectTransform& rect, Axis axis, ContentSizeFitter::FitMode mode) {
  switch (mode) {
    case ContentSizeFitter::FitMode::Unconstrained: return 0;
    case ContentSizeFitter::FitMode::MinSize: return LayoutUtility::GetMinSize(rect, axis);
    case ContentSizeFitter::FitMode::PreferredSize: return LayoutUtility::GetPreferredSize(rect, axis);
  }
  return 0;
}

}  // namespace

void ContentSizeFitter::Fit(Axis axis, FitMode mode) {
  auto* rect = gameObject()->GetComponent<RectTransform>();
  if (!rect) return;
  const float size = ContentSize(*rect, axis, mode);
  // Keeps the size asked for, not the rect's resulting size, because InputsChanged repeats the
  // same question. If 120 was stored and a longer label now asks for 150, the axis counts as
  // changed. An unconstrained axis stores 0, so its content never triggers a change.
  fitted_[AxisIndex(axis)] = {mode, size};
  if (mode != FitMode::Unconstrained) rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
  Fit(Axis::Horizontal, horizontalFit);
}

void ContentSizeFitter::SetLayoutVertical() {
  Fit(Axis::Vertical, verticalFit);
}

bool ContentSizeFitter::InputsChanged() const {
  const auto* rect = gameObject()->GetComponent<RectTransform>();
  if (!rect) return false;
  const auto changed = [&](Axis axis, FitMode mode) {
    return fitted_[AxisIndex(axis)] != Fitted{mode, ContentSize(*rect, axis, mode)};
  };
  return changed(Axis::Horizontal, horizontalFit) || changed(Axis::Vertical, verticalFit);
}

}  // namespace platform
