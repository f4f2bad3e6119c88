#pragma once
// Overrides the sizes a layout group reads from one child. A negative value keeps
// the child's own (its layout group's totals, or 0). Flexible sizes are weights:
// the space left over after preferred sizes goes to children in their ratio.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/layout_changes.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class LayoutElement final : public Component {
 public:
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
  // Left out of its parent's layout group altogether (placed by hand).
  bool ignoreLayout = false;

  void Awake() override { RectTransform::PartAdded(*gameObject()); }
  void OnEnable() override { LayoutChanges::Mark(transform()); }
  void OnDisable() override { LayoutChanges::Mark(transform()); }
};

}  // namespace platform
