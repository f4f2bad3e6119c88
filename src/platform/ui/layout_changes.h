#pragma once
// The changes a layout pass reads, each with the tree it happened in, so that a
// canvas lays out again only after a change in its own tree: a rect's values, a UI
// component shown, hidden, added or removed, and (through the Transform's change
// observer) a UI object moved, re-parented or re-ordered. Plain fields that layout
// groups and size fitters read (a text, a spacing, a fit mode...) are not counted:
// those components check them themselves (InputsChanged).
#include <cstdint>

namespace platform {

class Transform;

class LayoutChanges {
 public:
  // A change that may touch every tree.
  static void Mark();
  // A change in the tree that holds `where` now.
  static void Mark(const Transform& where);
  // Makes the transform report its changes here.
  static void Watch(Transform& transform);
  // Counts every change so far.
  [[nodiscard]] static std::uint64_t count();
  // Whether a change counted after `since` may be in the tree under `root` (a
  // transform with no parent). Changes long past are forgotten: a caller that
  // asks about one of those hears yes.
  [[nodiscard]] static bool ChangedUnder(const Transform* root, std::uint64_t since);
};

}  // namespace platform
