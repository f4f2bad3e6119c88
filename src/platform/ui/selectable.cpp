/*
 * Turns pointer events and interactability changes into a tint on one graphic. Each event updates
 * the stored flags first and then calls ApplyTint, which derives the current state from them, so a
 * flag changed after that call would not show until the next one.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Drops a held press, so making the widget interactable again does not show it as still pressed.
  if (!interactable_) pressed_ = false;
  ApplyTint();
}

bool Selectable::allowed() const {
  return interactable_ && CanvasGroup::AllowsInteraction(*gameObject());
}

void Selectable::OnCanvasGroupChanged() {
  if (!allowed()) pressed_ = false;
  ApplyTint();
}

SelectionState Selectable::state() const {
  // Outranks a press. Only allowed() is asked here, so a component that is merely disabled still
  // tints as Normal.
  if (!allowed()) return SelectionState::Disabled;
  return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = targetGraphic ? targetGraphic.get() : gameObject()->GetComponent<Graphic>();
  if (!graphic) return;
  switch (state()) {
    case SelectionState::Normal: graphic->tint = colors.normalColor; break;
    case SelectionState::Pressed: graphic->tint = colors.pressedColor; break;
    case SelectionState::Disabled: graphic->tint = colors.disabledColor; break;
  }
}

}  // namespace platform
