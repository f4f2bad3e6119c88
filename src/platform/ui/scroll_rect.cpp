#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace platform {
namespace {

// `of`'s screen corners seen from `space`'s local coordinates.
bool BoundsIn(const RectTransform& of, const RectTransform& space, Rect& bounds) {
  glm::vec2 low(0.0f);
  glm::vec2 high(0.0f);
  bool first = true;
  for (const glm::vec2& corner : of.GetScreenCorners()) {
    glm::vec2 local;
    if (!space.ScreenPointToLocalPoint(corner, local)) return false;
    low = first ? local : glm::min(low, local);
    high = first ? local : glm::max(high, local);
    first = false;
  }
  bounds = Rect::FromMinMax(low, high);
  return true;
}

}  // namespace

bool ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
  const RectTransform* moved = content;
  if (!moved) return false;
  const RectTransform* space = moved->parentRect();
  const RectTransform* viewRect = viewport ? viewport.get() : gameObject()->GetComponent<RectTransform>();
  if (!space || !viewRect) return false;
  if (!BoundsIn(*viewRect, *space, view) || !BoundsIn(*moved, *space, contentBounds)) return false;
  // Content smaller than the view scrolls nowhere: grow it about its pivot.
  const glm::vec2 excess = view.size - contentBounds.size;
  const glm::vec2 pivot = moved->pivot();
  for (int a = 0; a < 2; ++a) {
    if (excess[a] <= 0) continue;
    contentBounds.position[a] -= excess[a] * pivot[a];
    contentBounds.size[a] += excess[a];
  }
  return true;
}

glm::vec2 ScrollRect::ClampOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType != MovementType::Clamped) return offset;
  Rect view;
  Rect bounds;
  if (!Bounds(view, bounds)) return offset;
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    const float towardMax = view.max()[a] - (bounds.max()[a] + delta[a]);
    const float towardMin = view.min()[a] - (bounds.min()[a] + delta[a]);
    if (towardMin < -0.001f) {
      offset[a] = towardMin;
    } else if (towardMax > 0.001f) {
      offset[a] = towardMax;
    }
  }
  return offset;
}

bool ScrollRect::PointerInContentParent(glm::vec2 screen, glm::vec2& local) const {
  const RectTransform* moved = content;
  const RectTransform* space = moved ? moved->parentRect() : nullptr;
  return space && space->ScreenPointToLocalPoint(screen, local);
}

void ScrollRect::MoveContent(glm::vec2 anchoredPosition) {
  RectTransform* moved = content;
  if (moved && moved->anchoredPosition() != anchoredPosition) moved->SetAnchoredPosition(anchoredPosition);
}

bool ScrollRect::OnBeginDrag(const PointerEventData& data) {
  if (!isActiveAndEnabled() || dragging_ || !content) return false;
  glm::vec2 local;
  if (!PointerInContentParent(data.position, local)) return false;
  pointerStart_ = local;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
  lastDrag_ = data;
  onBeginDrag.Invoke(data);
  return true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!dragging_ || data.fingerId != lastDrag_.fingerId) return;
  lastDrag_ = data;
  glm::vec2 local;
  if (content && PointerInContentParent(data.position, local)) {
    const glm::vec2 current = content->anchoredPosition();
    glm::vec2 target = contentStart_ + (local - pointerStart_);
    if (!horizontal) target.x = current.x;
    if (!vertical) target.y = current.y;
    MoveContent(target + ClampOffset(target - current));
  }
  onDrag.Invoke(data);
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
  if (!dragging_ || data.fingerId != lastDrag_.fingerId) return;
  EndDrag(data);
}

void ScrollRect::EndDrag(const PointerEventData& data) {
  dragging_ = false;
  onEndDrag.Invoke(data);
}

void ScrollRect::OnDisable() {
  velocity_ = glm::vec2(0.0f);
  hasPreviousPosition_ = false;
  if (dragging_) EndDrag(lastDrag_);
}

void ScrollRect::LateUpdate() {
  const RectTransform* moved = content;
  const float dt = Time::unscaledDeltaTime();
  if (!moved || dt <= 0) return;
  const glm::vec2 position = moved->anchoredPosition();
  if (dragging_) {
    if (inertia && hasPreviousPosition_) {
      const glm::vec2 frameVelocity = (position - previousPosition_) / dt;
      velocity_ += (frameVelocity - velocity_) * std::min(dt * 10.0f, 1.0f);
    }
  } else if (inertia && velocity_ != glm::vec2(0.0f)) {
    velocity_ *= std::pow(decelerationRate, dt);
    for (int a = 0; a < 2; ++a) {
      if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
    }
    glm::vec2 next = position + velocity_ * dt;
    if (!horizontal) next.x = position.x;
    if (!vertical) next.y = position.y;
    const glm::vec2 offset = ClampOffset(next - position);
    for (int a = 0; a < 2; ++a) {
      if (offset[a] != 0) velocity_[a] = 0;  // a glide stops at the end it hits
    }
    MoveContent(next + offset);
  } else {
    velocity_ = glm::vec2(0.0f);
    // Content that shrank or moved past an end comes back to cover the view.
    MoveContent(position + ClampOffset(glm::vec2(0.0f)));
  }
  previousPosition_ = moved->anchoredPosition();
  hasPreviousPosition_ = true;
}

float ScrollRect::normalizedPosition(Axis axis) const {
  Rect view;
  Rect bounds;
  if (!Bounds(view, bounds)) return 0;
  const int a = AxisIndex(axis);
  const float hidden = bounds.size[a] - view.size[a];
  if (hidden <= 0) return view.min()[a] > bounds.min()[a] ? 1.0f : 0.0f;
  return (view.min()[a] - bounds.min()[a]) / hidden;
}

void ScrollRect::SetNormalizedPosition(Axis axis, float position) {
  Rect view;
  Rect bounds;
  if (std::isnan(position) || !Bounds(view, bounds)) return;
  const int a = AxisIndex(axis);
  const float hidden = std::max(bounds.size[a] - view.size[a], 0.0f);
  const float delta = (view.min()[a] - position * hidden) - bounds.min()[a];
  if (std::abs(delta) <= 0.01f) return;
  glm::vec2 target = content->anchoredPosition();
  target[a] += delta;
  MoveContent(target);
}

}  // namespace platform
