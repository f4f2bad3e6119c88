#include "platform/ui/layout_pass.h"

#include "platform/core/game_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

LayoutGroup* ActiveGroup(const RectTransform& rect) {
  LayoutGroup* group = rect.parts().layoutGroup;
  return group && group->isActiveAndEnabled() ? group : nullptr;
}

void CalculateWidths(const Transform& node) {
  const GameObject* object = node.gameObject();
  if (!object->activeInHierarchy()) return;
  for (const Transform* child : node.children()) CalculateWidths(*child);
  const auto* rect = object->GetComponent<RectTransform>();
  if (LayoutGroup* group = rect ? ActiveGroup(*rect) : nullptr) group->CalculateLayoutInputHorizontal();
}

// Top down, places one axis. `parent` is the rect of the node's parent (empty when
// the parent has none), passed down so that no rect looks its ancestors up again.
// The widths' walk also gathers the heights' inputs on its way back up: a subtree's
// widths are all set by then, and its heights depend on nothing else.
void ApplyLayout(const Transform& node, const Rect& parent, Axis axis, LayoutDrivers* drivers) {
  const GameObject* object = node.gameObject();
  if (!object->activeInHierarchy()) return;
  const bool horizontal = axis == Axis::Horizontal;
  Rect own;
  RectTransform* rect = object->GetComponent<RectTransform>();
  LayoutGroup* group = nullptr;
  if (rect) {
    // Transforms are placed once, with the heights: widths need only the rects.
    if (!horizontal) rect->Apply(parent);
    const RectTransform::Parts& parts = rect->parts();
    if (ContentSizeFitter* fitter = parts.sizeFitter; fitter && fitter->isActiveAndEnabled()) {
      if (horizontal) {
        if (drivers) drivers->fitters.emplace_back(fitter);
        fitter->SetLayoutHorizontal();
      } else {
        fitter->SetLayoutVertical();
      }
    }
    group = ActiveGroup(*rect);
    if (group && horizontal && drivers) drivers->groups.emplace_back(group);
    if (group && horizontal) group->SetLayoutHorizontal();
    if (group && !horizontal) group->SetLayoutVertical();
    own = rect->RectIn(parent);
  }
  for (Transform* child : node.children()) {
    // Only a group puts a moved child back: other moves change no layout.
    if (horizontal) child->SetReportsMoves(group != nullptr);
    ApplyLayout(*child, own, axis, drivers);
  }
  if (group && horizontal) group->CalculateLayoutInputVertical();
}

}  // namespace

bool LayoutDrivers::InputsChanged() const {
  // A driver gone since was hidden or destroyed, which LayoutChanges counts.
  for (const Ref<LayoutGroup>& ref : groups) {
    if (const LayoutGroup* group = ref; group && group->InputsChanged()) return true;
  }
  for (const Ref<ContentSizeFitter>& ref : fitters) {
    if (const ContentSizeFitter* fitter = ref; fitter && fitter->InputsChanged()) return true;
  }
  return false;
}

void RunLayoutPass(RectTransform& root, LayoutDrivers* drivers) {
  if (drivers) {
    drivers->groups.clear();
    drivers->fitters.clear();
  }
  // The canvas puts its root back where the screen says.
  root.transform().SetReportsMoves(true);
  const RectTransform* parent = root.parentRect();
  const Rect parentRect = parent ? parent->rect() : Rect{};
  // Widths first: a wrapped text's preferred height is known only once its width is.
  CalculateWidths(root.transform());
  ApplyLayout(root.transform(), parentRect, Axis::Horizontal, drivers);
  ApplyLayout(root.transform(), parentRect, Axis::Vertical, nullptr);
}

}  // namespace platform
