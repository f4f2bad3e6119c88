#pragma once
// A scroll view: a finger dragged past the drag threshold on it moves its content
// rect (horizontally, vertically or both) inside the viewport, and so does the
// mouse wheel over it. Game code watches onBeginDrag, onDrag and onEndDrag (a
// store page snapper, for one) and may move the content itself between drags.
//
// Movement types: Clamped keeps the content covering the viewport; Elastic lets a
// drag or a glide run past an end against growing resistance and springs the
// content back (in about `elasticity` seconds) once released; Unrestricted goes
// anywhere. With inertia a released flick glides on and slows down. The wheel
// scrolls `scrollSensitivity` units a notch, eased over a few frames, and stops
// at the ends. Positions are the content's anchored position in its parent (the
// viewport).
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_handler.h"
#include "platform/ui/ui_event.h"

namespace platform {

class ScrollRect final : public Component, public DragHandler, public ScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the scroll view's own rect
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float elasticity = 0.1f;  // seconds an elastic view takes to spring back, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the glide speed left after one second
  float scrollSensitivity = 100;    // canvas units per wheel notch

  UIEvent<const PointerEventData&> onBeginDrag;
  UIEvent<const PointerEventData&> onDrag;
  UIEvent<const PointerEventData&> onEndDrag;

  [[nodiscard]] bool isDragging() const { return dragging_; }
  // Canvas units per second.
  [[nodiscard]] glm::vec2 velocity() const { return velocity_; }
  // Ends a glide and what the wheel has still to scroll.
  void StopMovement();

  // 0 shows the content's left (bottom) end, 1 its right (top) end.
  [[nodiscard]] float normalizedPosition(Axis axis) const;
  void SetNormalizedPosition(Axis axis, float position);

  bool OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  // Wheel up (away from the user) shows what is above; right shows what is to the
  // right. A list that scrolls on one axis only takes the other axis's turns too.
  void OnScroll(const PointerEventData& data) override;

  void LateUpdate() override;
  // A scroll view hidden mid-drag ends the drag, so watchers never wait for an end.
  void OnDisable() override;

 private:
  // The viewport and the content's bounds in the content's parent (the content
  // grown to the viewport's size where smaller). False without a content placed in a rect.
  bool Bounds(Rect& view, Rect& contentBounds) const;
  // How far the content, moved by `delta`, must go back to cover the viewport (zero
  // when Unrestricted); `viewSize`, when given, gets the viewport's size.
  [[nodiscard]] glm::vec2 CalculateOffset(glm::vec2 delta, glm::vec2* viewSize = nullptr) const;
  [[nodiscard]] bool axisEnabled(int axis) const { return axis == 0 ? horizontal : vertical; }
  bool PointerInContentParent(glm::vec2 screen, glm::vec2& local) const;
  void MoveContent(glm::vec2 anchoredPosition);
  void EndDrag(const PointerEventData& data);
  // The next position when nobody drags: springing back, gliding, and the wheel's share.
  [[nodiscard]] glm::vec2 Settle(glm::vec2 position, float dt);

  bool dragging_ = false;
  PointerEventData lastDrag_;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 velocity_{0.0f};
  glm::vec2 previousPosition_{0.0f};
  bool hasPreviousPosition_ = false;
  glm::vec2 pendingScroll_{0.0f};  // wheel travel not yet shown
  glm::bvec2 springing_{false};    // coming back from past an end, per axis
};

}  // namespace platform
