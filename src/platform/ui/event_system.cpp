/*
 * Turns each frame's touches and wheel turns into calls on UI components. Update brings the layout
 * up to date, cancels fingers that disappeared, then routes each touch through Press, Move and
 * Finish, which share one Pointer record per finger. Handlers run in the middle of this and may
 * disable the system, which empties those records through CancelAll. So records are copied,
 * removed or looked up again around handler calls, and a Pointer* must not be kept across one.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_handler.h"
#include "platform/ui/ui_raycaster.h"

namespace platform {
namespace {

constexpr float kMinimumDragPixels = 5.0f;

std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> systems;
  return systems;
}

// The nearest enabled component at or above `from` that handles `Handler`.
template <class Handler>
Component* FindHandler(const GameObject* from) {
  // Disabled handlers are passed over and the search goes on upwards, so a press on a disabled
  // widget can reach an enabled one above it. On one object, the first matching component wins.
  for (const Transform* node = from ? &from->transform() : nullptr; node; node = node->parent()) {
    for (const auto& component : node->gameObject()->components()) {
      if (dynamic_cast<Handler*>(component.get()) && component->isActiveAndEnabled()) return component.get();
    }
  }
  return nullptr;
}

PointerPressHandler* AsPress(Component* component) {
  return dynamic_cast<PointerPressHandler*>(component);
}
DragHandler* AsDrag(Component* component) {
  return dynamic_cast<DragHandler*>(component);
}

PointerEventData EventData(int fingerId, glm::vec2 pressPosition, glm::vec2 from, glm::vec2 to) {
  return {fingerId, to, to - from, pressPosition};
}

}  // namespace

EventSystem* EventSystem::Current() {
  return Enabled().empty() ? nullptr : Enabled().front();
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
  for (const Touch& touch : Input::touches()) {
    if (touch.fingerId != fingerId) continue;
    Canvas::ForceUpdateCanvases();
    return UIRaycaster::Raycast(touch.position) != nullptr;
  }
  return false;
}

// With a known dpi of 400 the threshold is 400 * 0.08 = 32 pixels; at 50 dpi the product is 4, so
// the minimum of 5 applies. With no dpi, a short side of 1080 gives 13.5.
float EventSystem::pixelDragThreshold() const {
  const float dpi = Screen::dpi();
  if (dpi > 0) return std::max(kMinimumDragPixels, dpi * dragThresholdInches);
  const float shortSide = static_cast<float>(std::min(Screen::width(), Screen::height()));
  return std::max(kMinimumDragPixels, shortSide * 0.0125f);
}

void EventSystem::OnEnable() {
  Enabled().push_back(this);
  if (Enabled().size() > 1) {
    Debug::LogWarning("EventSystem on '" + gameObject()->name + "' waits: the one on '" +
                      Enabled().front()->gameObject()->name + "' already routes touches. Keep one per scene.");
  }
}

void EventSystem::OnDisable() {
  CancelAll();
  std::erase(Enabled(), this);
}

EventSystem::Pointer* EventSystem::Find(int fingerId) {
  for (Pointer& p : pointers_) {
    if (p.fingerId == fingerId) return &p;
  }
  return nullptr;
}

void EventSystem::Update() {
  if (Current() != this) return;
  if (const glm::vec2 turn = Input::mouseScrollDelta(); turn != glm::vec2(0.0f) && Input::mousePresent()) {
    Scroll(Input::mousePosition(), turn);
    if (!isActiveAndEnabled()) return;  // a handler switched the event system off
  }
  // A copy: handlers run in between, and nothing they do may change what this frame routes.
  const std::vector<Touch> touches = Input::touches();
  // Pointers without touches must still get past this check, since they are the vanished fingers
  // cancelled below.
  if (touches.empty() && pointers_.empty()) return;
  Canvas::ForceUpdateCanvases();

  // A finger that vanished without an end (input reset) is cancelled.
  std::vector<Pointer> vanished;
  // Collected as copies first, because Finish erases from pointers_ and calls handlers, either of
  // which would break this loop.
  for (const Pointer& p : pointers_) {
    const bool present =
        std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
    if (!present) vanished.push_back(p);
  }
  for (const Pointer& p : vanished) Finish(p.fingerId, p.position, false);

  for (const Touch& touch : touches) {
    if (!isActiveAndEnabled()) return;  // a handler switched the event system off
    Route(touch);
  }
}

void EventSystem::Scroll(glm::vec2 position, glm::vec2 turn) {
  Canvas::ForceUpdateCanvases();
  const Graphic* hit = UIRaycaster::Raycast(position);
  auto* handler = dynamic_cast<ScrollHandler*>(FindHandler<ScrollHandler>(hit ? hit->gameObject() : nullptr));
  if (!handler) return;
  PointerEventData data;
  data.fingerId = wheelPointer;
  data.position = data.pressPosition = position;
  data.scrollDelta = turn;
  handler->OnScroll(data);
}

void EventSystem::Route(const Touch& touch) {
  switch (touch.phase) {
    case TouchPhase::Began:
      // A finger that begins again while still tracked has its old press ended without a click,
      // which keeps one record per finger id.
      if (Find(touch.fingerId)) Finish(touch.fingerId, touch.position, false);
      Press(touch);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: Move(touch.fingerId, touch.position); break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // The last stretch of travel counts before the release is judged: a finger that crosses the
      // threshold only in its final event loses its press here, so Finish cannot click.
      Move(touch.fingerId, touch.position);
      Finish(touch.fingerId, touch.position, touch.phase == TouchPhase::Ended);
      break;
  }
}

void EventSystem::Press(const Touch& touch) {
  const Graphic* hit = UIRaycaster::Raycast(touch.position);
  const GameObject* target = hit ? hit->gameObject() : nullptr;
  Pointer p;
  p.fingerId = touch.fingerId;
  p.pressPosition = p.position = touch.position;
  p.press = FindHandler<PointerPressHandler>(target);
  p.drag = FindHandler<DragHandler>(target);
  // Stored before OnPointerDown runs, so that a handler that disables the system lets CancelAll
  // find this press and release it.
  pointers_.push_back(p);
  if (Component* press = p.press)
    AsPress(press)->OnPointerDown(EventData(p.fingerId, p.position, p.position, p.position));
}

void EventSystem::Move(int fingerId, glm::vec2 position) {
  Pointer* p = Find(fingerId);
  if (!p || p->position == position) return;
  // Built before the stored position is overwritten, as the delta is measured from the previous
  // position.
  const PointerEventData data = EventData(fingerId, p->pressPosition, p->position, position);
  p->position = position;

  if (!p->dragging) {
    const bool travelled = glm::distance(p->pressPosition, position) >= pixelDragThreshold();
    Component* drag = p->drag;
    Component* press = p->press;
    if (drag && (travelled || !AsDrag(drag)->usesDragThreshold())) {
      // The drag widget takes the finger; a different pressed widget lets go.
      if (press && press != drag) {
        // Cleared before the call, so a cancel from inside the handler does not send a second
        // OnPointerUp, and the later release has nothing to click.
        p->press.reset();
        AsPress(press)->OnPointerUp(data);
      }
      const bool accepted = AsDrag(drag)->OnBeginDrag(data);
      // The handlers above may have changed pointers_, leaving the old pointer invalid; a finger
      // no longer tracked ends here.
      p = Find(fingerId);
      if (!p) return;
      if (!accepted) {
        // A drag widget that refuses is forgotten, so this finger does not ask it again. A press
        // held by the same widget stays and can still click, until the finger travels the
        // threshold.
        p->drag.reset();
        return;
      }
      p->dragging = true;
    } else if (travelled && press) {
      p->press.reset();
      AsPress(press)->OnPointerUp(data);
      return;
    }
  }
  // The move that starts a drag also reaches OnDrag, with the same data as OnBeginDrag, so its
  // distance is not lost.
  if (!p->dragging) return;
  if (Component* drag = p->drag) AsDrag(drag)->OnDrag(data);
}

void EventSystem::Finish(int fingerId, glm::vec2 position, bool click) {
  Pointer* found = Find(fingerId);
  if (!found) return;
  const Pointer p = *found;
  // Removed before any handler runs, so a CancelAll started by one cannot release this finger
  // twice. The copy keeps what is needed below.
  std::erase_if(pointers_, [fingerId](const Pointer& q) { return q.fingerId == fingerId; });
  const PointerEventData data = EventData(fingerId, p.pressPosition, p.position, position);
  if (Component* press = p.press) {
    AsPress(press)->OnPointerUp(data);
    if (click) {
      // Handlers that ran earlier this frame may have changed the UI: look again.
      Canvas::ForceUpdateCanvases();
      const Graphic* hit = UIRaycaster::Raycast(position);
      // Compares the handling components, not the graphics: pressing a button's label and
      // releasing on its background still clicks, while a graphic of another widget covering the
      // spot prevents it.
      if (FindHandler<PointerPressHandler>(hit ? hit->gameObject() : nullptr) == press) {
        AsPress(press)->OnPointerClick(data);
      }
    }
  }
  if (p.dragging) {
    if (Component* drag = p.drag) AsDrag(drag)->OnEndDrag(data);
  }
}

void EventSystem::CancelAll() {
  // Swapping leaves pointers_ empty before the handlers run, so a nested cancel finds nothing to
  // repeat. Each finger ends at its last known position with a zero delta and no click.
  std::vector<Pointer> pointers;
  pointers.swap(pointers_);
  for (const Pointer& p : pointers) {
    const PointerEventData data = EventData(p.fingerId, p.pressPosition, p.position, p.position);
    if (Component* press = p.press) AsPress(press)->OnPointerUp(data);
    if (p.dragging) {
      if (Component* drag = p.drag) AsDrag(drag)->OnEndDrag(data);
    }
  }
}

}  // namespace platform
