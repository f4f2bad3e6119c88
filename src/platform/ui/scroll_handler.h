#pragma once
// Widgets the mouse wheel scrolls while the pointer is over them (scroll views).
#include "platform/ui/pointer_event_data.h"

namespace platform {

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEventData&) = 0;
};

}  // namespace platform
