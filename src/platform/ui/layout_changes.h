#pragma once
// One counter of the changes a layout pass reads, so that a canvas lays out again
// only after one: a rect's values, a UI component shown, hidden, added or removed,
// and (through Transform::reportedChanges) a UI object moved, re-parented or
// re-ordered. Plain fields that layout groups and size fitters read (a text, a
// spacing, a fit mode...) are not counted: those components check them themselves
// (InputsChanged).
#include <cstdint>

namespace platform {

class LayoutChanges {
 public:
  static void Mark();
  [[nodiscard]] static std::uint64_t count();
};

}  // namespace platform
