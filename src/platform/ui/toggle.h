#pragma once
// An on/off switch: a click flips it. Its graphic (the check mark) is enabled
// exactly while it is on; onValueChanged fires with the new state on every change.
#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Toggle final : public Selectable {
 public:
  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  [[nodiscard]] bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData&) override;
  // The mark may be assigned after the toggle is made: match it before the first frame.
  void Start() override { ShowGraphic(); }

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
};

}  // namespace platform
