#pragma once
// Clips the children of its rect (drawing and touches), as a scroll view's viewport
// does. The clip is the rect's bounding box on screen.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class RectMask2D final : public Component {
 public:
  void Awake() override { RectTransform::PartAdded(*gameObject()); }
};

}  // namespace platform
