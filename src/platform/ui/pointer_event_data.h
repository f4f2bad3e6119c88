#pragma once
// What the event system tells a widget about one finger or the mouse wheel.
#include <glm/glm.hpp>

namespace platform {

struct PointerEventData {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom left, y up
  glm::vec2 delta{0.0f};          // since the finger's previous event
  glm::vec2 pressPosition{0.0f};  // where the finger went down
  glm::vec2 scrollDelta{0.0f};    // wheel notches (scroll events): x to the right, y away from the user
};

// Widgets that react to a finger going down and up on them (buttons, toggles, sliders).
class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  // The press ended: released, cancelled, or taken over by a drag.
  virtual void OnPointerUp(const PointerEventData&) {}
  // Released over the same widget it went down on.
  virtual void OnPointerClick(const PointerEventData&) {}
};

// Widgets that follow a dragging finger (scroll views, sliders).
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // False refuses the drag (inactive, or another finger already drags it).
  virtual bool OnBeginDrag(const PointerEventData&) = 0;
  virtual void OnDrag(const PointerEventData&) = 0;
  virtual void OnEndDrag(const PointerEventData&) = 0;
  // Scroll views wait for the finger to travel the drag threshold; sliders follow at once.
  [[nodiscard]] virtual bool usesDragThreshold() const { return true; }
};

}  // namespace platform
