#include "platform/ui/layout_pass.h"

#include "platform/core/game_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

void CalculateInputs(const Transform& node) {
  const GameObject* object = node.gameObject();
  if (!object->activeInHierarchy()) return;
  for (const Transform* child : node.children()) CalculateInputs(*child);
  const auto* rect = object->GetComponent<RectTransform>();
  if (!rect) return;
  if (LayoutGroup* group = rect->parts().layoutGroup; group && group->isActiveAndEnabled()) {
    group->CalculateLayoutInput();
  }
}

// `parent` is the rect of the node's parent (empty when the parent has none), passed
// down so that no rect looks its ancestors up again.
void ApplyLayout(const Transform& node, const Rect& parent) {
  const GameObject* object = node.gameObject();
  if (!object->activeInHierarchy()) return;
  Rect own;
  if (auto* rect = object->GetComponent<RectTransform>()) {
    rect->Apply(parent);
    const RectTransform::Parts& parts = rect->parts();
    if (ContentSizeFitter* fitter = parts.sizeFitter; fitter && fitter->isActiveAndEnabled()) fitter->SetLayout();
    if (LayoutGroup* group = parts.layoutGroup; group && group->isActiveAndEnabled()) group->SetLayout();
    own = rect->RectIn(parent);
  }
  for (const Transform* child : node.children()) ApplyLayout(*child, own);
}

}  // namespace

void RunLayoutPass(RectTransform& root) {
  CalculateInputs(root.transform());
  const RectTransform* parent = root.parentRect();
  ApplyLayout(root.transform(), parent ? parent->rect() : Rect{});
}

}  // namespace platform
