/*
 * Runs the click handlers for finger clicks and direct calls alike, and does nothing while the
 * button is not interactable.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace platform
