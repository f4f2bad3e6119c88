/*
 * Answers whether widgets may take presses by walking from an object up through its ancestors'
 * groups, and tells the widgets below when that answer may have changed. The interactable field is
 * public, so LateUpdate compares it with the value last announced to notice a plain assignment.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace platform {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* node = &object.transform(); node; node = node->parent()) {
    for (const auto& component : node->gameObject()->components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
      if (!group || !group->isActiveAndEnabled()) continue;
      // Tested before ignoreParentGroups: a locked group that ignores its parents still locks,
      // while an unlocked one ends the walk, so locked groups above it do not count.
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

void CanvasGroup::Awake() {
  RectTransform::PartAdded(*gameObject());
  notifiedInteractable_ = interactable;
}

void CanvasGroup::LateUpdate() {
  if (interactable != notifiedInteractable_) NotifyWidgets();
}

void CanvasGroup::NotifyWidgets() {
  notifiedInteractable_ = interactable;
  for (Selectable* widget : gameObject()->GetComponentsInChildren<Selectable>()) widget->OnCanvasGroupChanged();
}

}  // namespace platform
