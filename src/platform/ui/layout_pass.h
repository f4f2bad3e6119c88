#pragma once
// Lays out one UI tree, one axis after the other: every layout group's widths from
// the leaves up, then size fitters and layout groups from the root down; then the
// same for heights, which may depend on the widths just set (wrapped text). Each
// rect's Transform is placed on the way. Inactive subtrees are skipped until they
// are shown.
#include <vector>

#include "platform/core/object.h"

namespace platform {

class ContentSizeFitter;
class LayoutGroup;
class RectTransform;

// The layout groups and size fitters one pass ran: the components whose own
// inputs decide whether the next pass would change anything.
struct LayoutDrivers {
  std::vector<Ref<LayoutGroup>> groups;
  std::vector<Ref<ContentSizeFitter>> fitters;
  // Whether one of them reads an input that changed since.
  [[nodiscard]] bool InputsChanged() const;
};

// Fills `drivers` (when given) with the groups and fitters that ran.
void RunLayoutPass(RectTransform& root, LayoutDrivers* drivers = nullptr);

}  // namespace platform
