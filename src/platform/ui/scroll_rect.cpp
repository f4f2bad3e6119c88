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

// How far past an end a drag shows the content when the finger is `overStretch`
// past it: the first pixels follow the finger, then less and less, never a whole view.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` taking about `smoothTime` seconds; never overshoots.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  const float omega = 2 / std::max(smoothTime, 0.0001f);
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  const float next = target + (change + temp) * decay;
  if ((target > current) == (next > target) || std::abs(next - target) < 0.05f) {
    speed = 0;
    return target;
  }
  return next;
}

constexpr float kWheelEaseSeconds = 0.06f;  // the wheel's travel shows within a few frames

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

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta, glm::vec2* viewSize) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view;
  Rect bounds;
  if (!Bounds(view, bounds)) return offset;
  if (viewSize) *viewSize = view.size;
  for (int a = 0; a < 2; ++a) {
    if (!axisEnabled(a)) continue;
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
  pendingScroll_ = glm::vec2(0.0f);
  springing_ = glm::bvec2(false);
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
    glm::vec2 viewSize(0.0f);
    const glm::vec2 offset = CalculateOffset(target - current, &viewSize);
    target += offset;
    if (movementType == MovementType::Elastic) {
      // Past an end the content follows the finger less and less.
      for (int a = 0; a < 2; ++a) {
        if (offset[a] != 0) target[a] -= RubberDelta(offset[a], viewSize[a]);
      }
    }
    MoveContent(target);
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

void ScrollRect::StopMovement() {
  velocity_ = glm::vec2(0.0f);
  pendingScroll_ = glm::vec2(0.0f);
}

void ScrollRect::OnScroll(const PointerEventData& data) {
  if (!isActiveAndEnabled() || !content) return;
  glm::vec2 turn = data.scrollDelta;
  if (vertical && !horizontal && std::abs(turn.x) > std::abs(turn.y)) turn.y = turn.x;
  if (horizontal && !vertical && std::abs(turn.y) > std::abs(turn.x)) turn.x = -turn.y;  // down scrolls on
  // The content moves against the turn: up shows what is above, so the content goes down.
  glm::vec2 travel = -turn * scrollSensitivity;
  if (!horizontal) travel.x = 0;
  if (!vertical) travel.y = 0;
  velocity_ = glm::vec2(0.0f);  // a wheel turn takes over from a glide
  pendingScroll_ += travel;
}

void ScrollRect::OnDisable() {
  pendingScroll_ = glm::vec2(0.0f);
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
  } else {
    MoveContent(Settle(position, dt));
  }
  previousPosition_ = moved->anchoredPosition();
  hasPreviousPosition_ = true;
}

glm::vec2 ScrollRect::Settle(glm::vec2 position, float dt) {
  const glm::vec2 past = CalculateOffset(glm::vec2(0.0f));  // how far the content is past an end now
  glm::vec2 next = position;
  for (int a = 0; a < 2; ++a) {
    if (!axisEnabled(a)) {
      velocity_[a] = 0;
      continue;
    }
    // Past an end it springs back, unless a flick already sends it back in: that glides on.
    const bool headingIn = velocity_[a] != 0 && (velocity_[a] > 0) == (past[a] > 0);
    springing_[a] = movementType == MovementType::Elastic && past[a] != 0 && (springing_[a] || !headingIn);
    if (springing_[a]) {
      next[a] = SmoothDamp(position[a], position[a] + past[a], velocity_[a], elasticity, dt);
      if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
      continue;
    }
    if (inertia && velocity_[a] != 0) {
      velocity_[a] *= std::pow(decelerationRate, dt);
      if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
      next[a] += velocity_[a] * dt;
    } else {
      velocity_[a] = 0;
    }
  }
  // A clamped view stops a glide at the end it hits, and brings back content that
  // shrank or was moved past an end.
  if (movementType == MovementType::Clamped) {
    const glm::vec2 offset = CalculateOffset(next - position);
    for (int a = 0; a < 2; ++a) {
      if (offset[a] != 0) velocity_[a] = 0;
    }
    next += offset;
  }
  if (pendingScroll_ != glm::vec2(0.0f)) {
    glm::vec2 step = pendingScroll_ * (1 - std::exp(-dt / kWheelEaseSeconds));
    for (int a = 0; a < 2; ++a) {
      if (std::abs(pendingScroll_[a] - step[a]) < 0.5f) step[a] = pendingScroll_[a];
    }
    pendingScroll_ -= step;
    // The wheel stops at the ends, elastic or not: a wheel has nothing to let go of.
    const glm::vec2 offset = CalculateOffset(next + step - position);
    for (int a = 0; a < 2; ++a) {
      if (offset[a] != 0 && past[a] == 0) {
        step[a] += offset[a];
        pendingScroll_[a] = 0;
      }
    }
    next += step;
  }
  return next;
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
