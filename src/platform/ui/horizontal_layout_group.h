#pragma once
// Children side by side, left to right.
#include "platform/ui/layout_group.h"

namespace platform {

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace platform
