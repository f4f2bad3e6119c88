#pragma once
// The common part of buttons, toggles and sliders: whether a finger may use it
// (interactable, and every CanvasGroup above it interactable), and its look while
// normal, pressed or not usable, shown as a tint on its target graphic (the Graphic
// on its own object unless set).
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Component, public PointerPressHandler {
 public:
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  [[nodiscard]] bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, allowed by its canvas groups, enabled and on an active object:
  // what a press needs.
  [[nodiscard]] bool IsInteractable() const { return isActiveAndEnabled() && allowed(); }
  [[nodiscard]] SelectionState state() const;
  // A canvas group above it changed whether it allows interaction.
  void OnCanvasGroupChanged();

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;

 private:
  [[nodiscard]] bool allowed() const;
  void ApplyTint();

  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace platform
