#pragma once
// Fades and locks a whole UI subtree at once (a panel fading in, a list that must
// not take taps while it slides away). alpha multiplies into every graphic on its
// object and below it, nested groups multiplying in turn; interactable false makes
// the buttons, toggles and sliders below unusable, shown disabled; blocksRaycasts
// false lets touches pass through its graphics to whatever is behind them.
// ignoreParentGroups starts afresh: the groups above have no say below this one.
#include "platform/core/component.h"

namespace platform {

class GameObject;

class CanvasGroup final : public Component {
 public:
  float alpha = 1;  // clamped to 0..1 where it is used
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the groups at and above `object` let its widgets take presses.
  [[nodiscard]] static bool AllowsInteraction(const GameObject& object);

  void Awake() override;
  // Widgets below show the change of interactable by the end of the frame.
  void LateUpdate() override;
  void OnEnable() override { NotifyWidgets(); }
  void OnDisable() override { NotifyWidgets(); }

 private:
  void NotifyWidgets();

  bool notifiedInteractable_ = true;
};

}  // namespace platform
