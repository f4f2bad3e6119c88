#include "platform/ui/layout_pass.h"

#include "platform/core/game_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

void CalculateInputs(const Transform& node, Axis axis) {
  const GameObject* object = node.gameObject();
  if (!object->activeInHierarchy()) return;
  for (const Transform* child : node.children()) CalculateInputs(*child, axis);
  const auto* rect = object->GetComponent<RectTransform>();
  if (!rect) return;
  if (LayoutGroup* group = rect->parts().layoutGroup; group && group->isActiveAndEnabled()) {
    if (axis == Axis::Horizontal) {
      group->CalculateLayoutInputHorizontal();
    } else {
      group->CalculateLayoutInputVertical();
    }
  }
}

// `parent` is the rect of the node's parent (empty when the parent has none), passed
// down so that no rect looks its ancestors up again.
void ApplyLayout(const Transform& node, const Rect& parent, Axis axis) {
  const GameObject* object = node.gameObject();
  if (!object->activeInHierarchy()) return;
  Rect own;
  if (auto* rect = object->GetComponent<RectTransform>()) {
    rect->Apply(parent);
    const RectTransform::Parts& parts = rect->parts();
    const bool horizontal = axis == Axis::Horizontal;
    if (ContentSizeFitter* fitter = parts.sizeFitter; fitter && fitter->isActiveAndEnabled()) {
      if (horizontal) {
        fitter->SetLayoutHorizontal();
      } else {
        fitter->SetLayoutVertical();
      }
    }
    if (LayoutGroup* group = parts.layoutGroup; group && group->isActiveAndEnabled()) {
      if (horizontal) {
        group->SetLayoutHorizontal();
      } else {
        group->SetLayoutVertical();
      }
    }
    own = rect->RectIn(parent);
  }
  for (const Transform* child : node.children()) ApplyLayout(*child, own, axis);
}

}  // namespace

void RunLayoutPass(RectTransform& root) {
  const RectTransform* parent = root.parentRect();
  const Rect parentRect = parent ? parent->rect() : Rect{};
  // Widths first: a wrapped text's preferred height is known only once its width is.
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    CalculateInputs(root.transform(), axis);
    ApplyLayout(root.transform(), parentRect, axis);
  }
}

}  // namespace platform
