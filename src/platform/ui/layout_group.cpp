/*
 * Lays children out one axis at a time in two steps, measuring and then placing. Measuring
 * collects the children that take part, stores the sizes each asks for and adds them up into the
 * group's own totals; placing turns those stored sizes and the group's current rect into a size
 * and position per child. An axis is therefore measured before it is placed, and the size lists
 * match the shared child list by index. The change check compares live settings, children and
 * sizes with that stored state.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_utility.h"

namespace platform {
namespace {

Axis AxisOf(int index) {
  return index == 0 ? Axis::Horizontal : Axis::Vertical;
}

// Like a clamp, but keeps a well-defined answer when the bounds cross (min wins).
float ClampToBounds(float value, float low, float high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// Anchors at the parent's top left: positions count from there, y downward.
void PlaceAlongAxis(RectTransform::Values& v, int axis, float position) {
  // Read from the values being edited, so a controlled child's new size has to be stored before
  // this call.
  const float size = v.sizeDelta[axis];
  // The pivot counts from the bottom, so it lies size * (1 - pivot) below the top edge: position
  // 10, size 40 and pivot 0.25 give -10 - 30 = -40.
  v.anchoredPosition[axis] = axis == 0 ? position + size * v.pivot[axis] : -position - size * (1 - v.pivot[axis]);
}

// The rect a group lays out for this child, or nullptr: hidden children and those
// that ignore layout are left alone.
RectTransform* LayoutChild(const Transform& child) {
  const GameObject* object = child.gameObject();
  if (!object->activeInHierarchy()) return nullptr;
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect) return nullptr;
  const LayoutElement* element = rect->parts().layoutElement;
  if (element && element->isActiveAndEnabled() && element->ignoreLayout) return nullptr;
  return rect;
}

}  // namespace

void LayoutGroup::Awake() {
  RectTransform::PartAdded(*gameObject());
}

void LayoutGroup::FindLayoutChildren() {
  children_.clear();
  for (const Transform* child : transform().children()) {
    if (RectTransform* rect = LayoutChild(*child)) children_.push_back(rect);
  }
}

bool LayoutGroup::InputsChanged() const {
  if (settings() != calculatedWith_) return true;
  std::size_t count = 0;
  for (const Transform* child : transform().children()) {
    const RectTransform* rect = LayoutChild(*child);
    if (!rect) continue;
    // Only addresses are compared here, so a stored child that has since been destroyed is not
    // read; sizes are looked up once the lists are known to match.
    if (count == children_.size() || children_[count] != rect) return true;
    ++count;
  }
  if (count != children_.size()) return true;
  for (int axis = 0; axis < 2; ++axis) {
    const std::vector<ChildSizes>& sizes = childSizes_[axis];
    if (sizes.size() != children_.size()) return true;
    for (std::size_t i = 0; i < children_.size(); ++i) {
      if (SizesOf(*children_[i], axis) != sizes[i]) return true;
    }
  }
  return false;
}

LayoutGroup::ChildSizes LayoutGroup::SizesOf(const RectTransform& child, int axis) const {
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  ChildSizes sizes;
  if (controlSize) {
    sizes.min = LayoutUtility::GetMinSize(child, AxisOf(axis));
    sizes.preferred = LayoutUtility::GetPreferredSize(child, AxisOf(axis));
    sizes.flexible = LayoutUtility::GetFlexibleSize(child, AxisOf(axis));
  } else {
    // An uncontrolled child asks for exactly the size it has, so a short row cannot shrink it and
    // only force-expand can widen its cell.
    sizes.min = child.sizeDelta()[axis];
    sizes.preferred = sizes.min;
  }
  if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

void LayoutGroup::CalcAlongAxis(int axis) {
  calculatedWith_ = settings();
  FindLayoutChildren();
  std::vector<ChildSizes>& sizes = childSizes_[axis];
  sizes.clear();
  const float pad = paddingOn(axis);
  float totalMin = pad;
  float totalPreferred = pad;
  float totalFlexible = 0;
  const bool across = alongOtherAxis(axis);
  for (const RectTransform* child : children_) {
    const ChildSizes s = SizesOf(*child, axis);
    sizes.push_back(s);
    if (across) {
      totalMin = std::max(s.min + pad, totalMin);
      totalPreferred = std::max(s.preferred + pad, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + spacing;
      totalPreferred += s.preferred + spacing;
      totalFlexible += s.flexible;
    }
  }
  // Each child added one spacing, but gaps lie only between children: padding 10, spacing 5 and
  // min sizes 20 and 30 give 10 + 25 + 35 - 5 = 65.
  if (!across && !children_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = std::max(totalMin, totalPreferred);
  totalFlexible_[axis] = totalFlexible;
}

// innerRequired excludes the padding. With size 200, padding 10 on both sides, 100 required and an
// alignment factor of 0.5, the surplus is 80 and the offset 10 + 40 = 50.
float LayoutGroup::StartOffset(int axis, float innerRequired, float size) const {
  const float surplus = size - (innerRequired + paddingOn(axis));
  const float alignment = axis == 0 ? HorizontalAlignment(childAlignment) : VerticalAlignment(childAlignment);
  return (axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void LayoutGroup::SetLayoutAlongAxis(int axis) {
  const auto* own = gameObject()->GetComponent<RectTransform>();
  if (!own) return;
  if (childSizes_[axis].size() != children_.size()) CalcAlongAxis(axis);  // placed before any calculation
  values_.clear();
  for (const RectTransform* child : children_) values_.push_back(child->values());
  SetChildrenAlongAxis(axis, own->rect().size[axis]);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    values_[i].anchorMin = values_[i].anchorMax = glm::vec2(0.0f, 1.0f);
    children_[i]->SetValues(values_[i]);
  }
}

void LayoutGroup::SetChildrenAlongAxis(int axis, float size) {
  const std::vector<ChildSizes>& sizes = childSizes_[axis];
  std::vector<RectTransform::Values>& values = values_;
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const float alignment = axis == 0 ? HorizontalAlignment(childAlignment) : VerticalAlignment(childAlignment);

  if (alongOtherAxis(axis)) {
    const float inner = size - paddingOn(axis);
    for (std::size_t i = 0; i < children_.size(); ++i) {
      const ChildSizes& s = sizes[i];
      // With size 100 and 20 of padding in total, inner is 80: a child preferring 50 gets 50, a
      // flexible one 80, and one with min 90 gets 90 and runs into the padding.
      const float cell = ClampToBounds(inner, s.min, s.flexible > 0 ? size : s.preferred);
      const float start = StartOffset(axis, cell, size);
      if (controlSize) {
        values[i].sizeDelta[axis] = cell;
        PlaceAlongAxis(values[i], axis, start);
      } else {
        PlaceAlongAxis(values[i], axis, start + (cell - values[i].sizeDelta[axis]) * alignment);
      }
    }
    return;
  }

  float position = axis == 0 ? padding.left : padding.top;
  const float totalMin = totalMin_[axis];
  const float totalPreferred = totalPreferred_[axis];
  const float totalFlexible = totalFlexible_[axis];
  float flexibleMultiplier = 0;
  const float surplus = size - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible == 0) {
      // totalPreferred already contains the padding, which StartOffset adds again, so it is taken
      // off first.
      position = StartOffset(axis, totalPreferred - paddingOn(axis), size);
    } else if (totalFlexible > 0) {
      // A surplus of 60 over weights 1 and 2 gives 20 per unit, so 20 and 40 extra.
      flexibleMultiplier = surplus / totalFlexible;
    }
  }
  // Between min and preferred sizes when the row is too short for every preferred size.
  float minToPreferred = 0;
  // Equal totals would divide by zero. With min 100, preferred 200 and size 150 the factor is 0.5,
  // so a child of min 20 and preferred 60 gets 40.
  if (totalMin != totalPreferred)
    minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);

  for (std::size_t i = 0; i < children_.size(); ++i) {
    const ChildSizes& s = sizes[i];
    const float cell = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleMultiplier;
    if (controlSize) {
      values[i].sizeDelta[axis] = cell;
      PlaceAlongAxis(values[i], axis, position);
    } else {
      PlaceAlongAxis(values[i], axis, position + (cell - values[i].sizeDelta[axis]) * alignment);
    }
    // Advances by the cell, not the child's own size, so an uncontrolled child smaller than its
    // cell does not pull the next one closer.
    position += cell + spacing;
  }
}

}  // namespace platform
