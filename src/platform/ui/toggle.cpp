/*
 * Stores an on/off flag and routes setters and clicks through Set, which skips unchanged values
 * and updates the mark before notifying, so handlers see both in agreement.
 */
#include "platform/ui/toggle.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* mark = graphic) mark->SetEnabled(isOn_);
}

}  // namespace platform
