#pragma once
// Children one under another, top to bottom.
#include "platform/ui/layout_group.h"

namespace platform {

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace platform
