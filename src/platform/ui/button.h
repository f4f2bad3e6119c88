#pragma once
// A button: a finger that goes down and comes up on it clicks it (on release),
// unless the finger dragged away first. onClick's handlers run in the order they
// were added; game code may also run them directly with onClick.Invoke().
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Button final : public Selectable {
 public:
  UIEvent<> onClick;

  // Clicks as a finger would: nothing unless interactable and active.
  void Press();

  void OnPointerClick(const PointerEventData&) override { Press(); }
};

}  // namespace platform
