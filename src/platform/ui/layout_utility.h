#pragma once
// The sizes a layout group or size fitter reads from a rect: a LayoutElement's
// values where set (not negative), else those of the rect's own layout group, else 0;
// the preferred size is at least what the rect's texts and images ask for.
#include "platform/ui/rect_transform.h"

namespace platform {

class LayoutUtility {
 public:
  [[nodiscard]] static float GetMinSize(const RectTransform& rect, Axis axis);
  // Never below the min size.
  [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, Axis axis);
  [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, Axis axis);
};

}  // namespace platform
