#include "platform/ui/content_size_fitter.h"

#include "platform/core/game_object.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

void Fit(RectTransform& rect, Axis axis, ContentSizeFitter::FitMode mode) {
  if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
  const float size = mode == ContentSizeFitter::FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                                 : LayoutUtility::GetPreferredSize(rect, axis);
  rect.SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace

void ContentSizeFitter::SetLayoutHorizontal() {
  if (auto* rect = gameObject()->GetComponent<RectTransform>()) Fit(*rect, Axis::Horizontal, horizontalFit);
}

void ContentSizeFitter::SetLayoutVertical() {
  if (auto* rect = gameObject()->GetComponent<RectTransform>()) Fit(*rect, Axis::Vertical, verticalFit);
}

}  // namespace platform
