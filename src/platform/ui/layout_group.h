#pragma once
// Places the active children of its rect in a row (HorizontalLayoutGroup) or a
// column (VerticalLayoutGroup), from the top left, inside the padding.
//
// Along the row each child gets its min size, grows toward its preferred size as
// room allows, and shares what is left over in the ratio of the flexible sizes
// (LayoutElement). Across the row a child fills the inner size when flexible,
// else keeps its preferred size, aligned by childAlignment. A child whose size the
// group does not control keeps its sizeDelta. Force-expand makes every child at
// least flexible 1. A group's own min, preferred and flexible sizes are its
// children's totals, so groups nest and size fitters can read them.
//
// Widths come first, then heights (see layout_pass.h): a child's preferred height
// may depend on the width the group gave it (wrapped text).
//
// The group drives its children's anchors (top left), positions and, where it
// controls them, sizes; the layout pass runs it whenever the canvas lays out again.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/text_anchor.h"
#include "platform/ui/layout_changes.h"
#include "platform/ui/rect_transform.h"

namespace platform {

struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  [[nodiscard]] float horizontal() const { return left + right; }
  [[nodiscard]] float vertical() const { return top + bottom; }
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// A layout group's settings, apart so that a calculation can keep the ones it read.
struct LayoutGroupSettings {
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  friend bool operator==(const LayoutGroupSettings&, const LayoutGroupSettings&) = default;
};

class LayoutGroup : public Component, public LayoutGroupSettings {
 public:
  [[nodiscard]] bool isVertical() const { return vertical_; }
  [[nodiscard]] float totalMinSize(Axis axis) const { return totalMin_[AxisIndex(axis)]; }
  [[nodiscard]] float totalPreferredSize(Axis axis) const { return totalPreferred_[AxisIndex(axis)]; }
  [[nodiscard]] float totalFlexibleSize(Axis axis) const { return totalFlexible_[AxisIndex(axis)]; }

  // The totals above on one axis, from the children's current sizes (nested groups first).
  void CalculateLayoutInputHorizontal() { CalcAlongAxis(0); }
  void CalculateLayoutInputVertical() { CalcAlongAxis(1); }
  // Sizes and places the children on one axis in this group's rect, from the totals
  // and the children's sizes that the axis's last calculation found.
  void SetLayoutHorizontal() { SetLayoutAlongAxis(0); }
  void SetLayoutVertical() { SetLayoutAlongAxis(1); }
  // Whether a setting, the children laid out or a size they ask for differs from
  // what the last calculation read.
  [[nodiscard]] bool InputsChanged() const;

  void Awake() override;
  void OnEnable() override { LayoutChanges::Mark(transform()); }
  void OnDisable() override { LayoutChanges::Mark(transform()); }

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct ChildSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
    friend bool operator==(const ChildSizes&, const ChildSizes&) = default;
  };
  [[nodiscard]] const LayoutGroupSettings& settings() const { return *this; }
  void FindLayoutChildren();
  [[nodiscard]] ChildSizes SizesOf(const RectTransform& child, int axis) const;
  [[nodiscard]] bool alongOtherAxis(int axis) const { return vertical_ != (axis == 1); }
  [[nodiscard]] float paddingOn(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }
  [[nodiscard]] float StartOffset(int axis, float innerRequired, float size) const;
  void CalcAlongAxis(int axis);
  void SetLayoutAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis, float size);

  bool vertical_;
  LayoutGroupSettings calculatedWith_;
  glm::vec2 totalMin_{0.0f};
  glm::vec2 totalPreferred_{0.0f};
  glm::vec2 totalFlexible_{0.0f};
  // Found by the last calculation and kept for the placing that follows it: reading
  // each child's sizes once per axis halves the pass.
  std::vector<RectTransform*> children_;
  std::array<std::vector<ChildSizes>, 2> childSizes_;
  std::vector<RectTransform::Values> values_;  // scratch for placing
};

}  // namespace platform
