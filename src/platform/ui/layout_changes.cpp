#include "platform/ui/layout_changes.h"

#include <array>

#include "platform/core/transform.h"

namespace platform {
namespace {

// The roots of the latest changes; nullptr stands for every tree. Most frames change
// nothing or one tree a few times, so a short history answers nearly every question.
constexpr std::uint64_t kKept = 32;

struct History {
  std::uint64_t count = 0;
  std::array<const Transform*, kKept> roots{};
};

History& Changes() {
  static History history;
  return history;
}

void Record(const Transform* root) {
  History& h = Changes();
  h.roots[h.count % kKept] = root;
  ++h.count;
}

const Transform* RootOf(const Transform& where) {
  const Transform* node = &where;
  while (node->parent()) node = node->parent();
  return node;
}

void OnTransformChanged(const Transform& changed) {
  Record(RootOf(changed));
}

}  // namespace

void LayoutChanges::Mark() {
  Record(nullptr);
}

void LayoutChanges::Mark(const Transform& where) {
  Record(RootOf(where));
}

void LayoutChanges::Watch(Transform& transform) {
  Transform::SetChangeObserver(&OnTransformChanged);
  transform.SetReportsChanges(true);
}

std::uint64_t LayoutChanges::count() {
  return Changes().count;
}

bool LayoutChanges::ChangedUnder(const Transform* root, std::uint64_t since) {
  const History& h = Changes();
  if (h.count - since > kKept) return true;
  for (std::uint64_t change = since; change < h.count; ++change) {
    const Transform* changedRoot = h.roots[change % kKept];
    if (!changedRoot || changedRoot == root) return true;
  }
  return false;
}

}  // namespace platform
