#include "platform/ui/layout_changes.h"

#include "platform/core/transform.h"

namespace platform {
namespace {

std::uint64_t& Marks() {
  static std::uint64_t marks = 0;
  return marks;
}

}  // namespace

void LayoutChanges::Mark() {
  ++Marks();
}

std::uint64_t LayoutChanges::count() {
  return Marks() + Transform::reportedChanges();
}

}  // namespace platform
