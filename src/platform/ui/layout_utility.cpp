/*
 * Answers what size a rect asks for by trying its sources in rising order of precedence: its
 * layout group's totals, then, for preferred sizes, its graphics, and last its layout element.
 * Inactive or disabled sources are passed over. Group totals are read as last stored and not
 * recalculated, so a nested group has to be measured on that axis before its parent asks.
 */
#include "platform/ui/layout_utility.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"

namespace platform {
namespace {

enum class Kind { Min, Preferred, Flexible };

float ElementValue(const LayoutElement& e, Axis axis, Kind kind) {
  const bool horizontal = axis == Axis::Horizontal;
  switch (kind) {
    case Kind::Min: return horizontal ? e.minWidth : e.minHeight;
    case Kind::Preferred: return horizontal ? e.preferredWidth : e.preferredHeight;
    case Kind::Flexible: return horizontal ? e.flexibleWidth : e.flexibleHeight;
  }
  return -1;
}

float GroupValue(const LayoutGroup& g, Axis axis, Kind kind) {
  switch (kind) {
    case Kind::Min: return g.totalMinSize(axis);
    case Kind::Preferred: return g.totalPreferredSize(axis);
    case Kind::Flexible: return g.totalFlexibleSize(axis);
  }
  return 0;
}

float Property(const RectTransform& rect, Axis axis, Kind kind) {
  const RectTransform::Parts& parts = rect.parts();
  float value = 0;
  if (const LayoutGroup* group = parts.layoutGroup; group && group->isActiveAndEnabled()) {
    value = GroupValue(*group, axis, kind);
  }
  if (kind == Kind::Preferred) {
    // Texts and images ask for their content's size; the largest ask wins.
    for (const Ref<Graphic>& ref : parts.graphics) {
      const Graphic* graphic = ref;
      if (!graphic || !graphic->isActiveAndEnabled()) continue;
      value = std::max(value, axis == Axis::Horizontal ? graphic->preferredWidth() : graphic->preferredHeight());
    }
  }
  if (const LayoutElement* element = parts.layoutElement; element && element->isActiveAndEnabled()) {
    const float own = ElementValue(*element, axis, kind);
    // Zero counts as set, and a set value replaces the result even when it is smaller: a preferred
    // size of 50 here beats a text that asks for 120.
    if (own >= 0) value = own;
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
  return Property(rect, axis, Kind::Min);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
  // Raising preferred to min keeps the range a layout group interpolates over from running
  // backwards: min 80 with preferred 50 gives 80.
  return std::max(Property(rect, axis, Kind::Min), Property(rect, axis, Kind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
  return Property(rect, axis, Kind::Flexible);
}

}  // namespace platform
