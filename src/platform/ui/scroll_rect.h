#pragma once
// A scroll view: a finger dragged past the drag threshold on it moves its content
// rect (horizontally, vertically or both) inside the viewport. Game code watches
// onBeginDrag, onDrag and onEndDrag (a store page snapper, for one) and may move
// the content itself between drags. Clamped movement keeps the content covering
// the viewport; with inertia a released flick glides on and slows down.
// Positions are the content's anchored position in its parent (the viewport).
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace platform {

class ScrollRect final : public Component, public DragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the scroll view's own rect
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the glide speed left after one second

  UIEvent<const PointerEventData&> onBeginDrag;
  UIEvent<const PointerEventData&> onDrag;
  UIEvent<const PointerEventData&> onEndDrag;

  [[nodiscard]] bool isDragging() const { return dragging_; }
  // Canvas units per second.
  [[nodiscard]] glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }

  // 0 shows the content's left (bottom) end, 1 its right (top) end.
  [[nodiscard]] float normalizedPosition(Axis axis) const;
  void SetNormalizedPosition(Axis axis, float position);

  bool OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

  void LateUpdate() override;
  // A scroll view hidden mid-drag ends the drag, so watchers never wait for an end.
  void OnDisable() override;

 private:
  // The viewport and the content's bounds in the content's parent (the content
  // grown to the viewport's size where smaller). False without a content placed in a rect.
  bool Bounds(Rect& view, Rect& contentBounds) const;
  // How far the content, moved by `delta`, must go back to cover the viewport.
  [[nodiscard]] glm::vec2 ClampOffset(glm::vec2 delta) const;
  bool PointerInContentParent(glm::vec2 screen, glm::vec2& local) const;
  void MoveContent(glm::vec2 anchoredPosition);
  void EndDrag(const PointerEventData& data);

  bool dragging_ = false;
  PointerEventData lastDrag_;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 velocity_{0.0f};
  glm::vec2 previousPosition_{0.0f};
  bool hasPreviousPosition_ = false;
};

}  // namespace platform
