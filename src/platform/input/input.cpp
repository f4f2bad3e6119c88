/*
 * Collects raw input events as they arrive and turns them once a frame into the touches and key
 * edges that game code reads. Live events pass through Feed, which can drop them, while replayed
 * ones enter at Deliver; from there both go to the observer and then to Apply, which records what
 * changed. BeginFrame publishes the touches, key edges and wheel turn and clears what it has
 * consumed, so a second call in one frame would lose them. The state is a single static object
 * without locking, so events, frames and reads belong on one thread.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// A finger as the feed last saw it, and what happened to it since the last frame.
struct Finger {
  int id = 0;
  glm::vec2 position{0.0f};
  glm::vec2 framePosition{0.0f};  // where it was when the last frame was built
  double lastChange = 0;          // realtime of its last phase or position change
  bool reportedBegan = false;     // the Began frame has been shown
  bool moved = false;             // moved since the last frame
  bool up = false;                // released; shown as Ended once, then dropped
  bool canceled = false;
  bool endReported = false;  // the Ended (or Canceled) frame has been shown
};

struct InputState {
  std::vector<Finger> fingers;  // in the order they went down
  std::vector<Touch> touches;
  // Keys go through stages: `held` follows the events, the two SinceFrame arrays gather edges, and
  // BeginFrame copies them into `down`, `upThisFrame` and `frameHeld`, which stay fixed until its
  // next call.
  std::array<bool, static_cast<std::size_t>(KeyCode::Count)> held{};
  std::array<bool, static_cast<std::size_t>(KeyCode::Count)> pressedSinceFrame{};
  std::array<bool, static_cast<std::size_t>(KeyCode::Count)> releasedSinceFrame{};
  std::array<bool, static_cast<std::size_t>(KeyCode::Count)> down{};
  std::array<bool, static_cast<std::size_t>(KeyCode::Count)> upThisFrame{};
  std::array<bool, static_cast<std::size_t>(KeyCode::Count)> frameHeld{};
  bool mousePresent = false;
  glm::vec2 mousePosition{0.0f};
  glm::vec2 pendingScroll{0.0f};
  glm::vec2 frameScroll{0.0f};
  double now = 0;
  std::function<void(const InputEvent&)> observer;
  bool liveEventsIgnored = false;
};

InputState& State() {
  static InputState state;
  return state;
}

// Skips released fingers, so an id pressed again before the next frame gets its own entry. If the
// old press was already shown, that frame lists the id twice: the old touch Ended, the new one
// Began.
Finger* FindFinger(int id) {
  for (Finger& f : State().fingers) {
    if (f.id == id && !f.up) return &f;
  }
  return nullptr;
}

std::size_t KeyIndex(KeyCode key) {
  return static_cast<std::size_t>(key);
}

}  // namespace

int Input::touchCount() {
  return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
  // at() throws std::out_of_range for an index outside the list.
  return State().touches.at(static_cast<std::size_t>(index));
}

const std::vector<Touch>& Input::touches() {
  return State().touches;
}

bool Input::GetKey(KeyCode key) {
  return State().frameHeld[KeyIndex(key)];
}

bool Input::GetKeyDown(KeyCode key) {
  return State().down[KeyIndex(key)];
}

bool Input::GetKeyUp(KeyCode key) {
  return State().upThisFrame[KeyIndex(key)];
}

bool Input::mousePresent() {
  return State().mousePresent;
}

glm::vec2 Input::mousePosition() {
  // Follows each MouseMove as it arrives, unlike the keys and the wheel, which change only in
  // BeginFrame.
  return State().mousePosition;
}

glm::vec2 Input::mouseScrollDelta() {
  return State().frameScroll;
}

namespace {

void ApplyFingerUp(int fingerId, glm::vec2 position) {
  Finger* finger = FindFinger(fingerId);
  // A release with no finger down is ignored, such as one that arrives after CancelAllFingers.
  if (!finger) return;
  if (finger->position != position) {
    finger->position = position;
    finger->moved = true;
  }
  finger->up = true;
}

void ApplyFingerDown(int fingerId, glm::vec2 position) {
  InputState& s = State();
  if (FindFinger(fingerId)) ApplyFingerUp(fingerId, position);  // a lost release: end the old touch first
  Finger finger;
  finger.id = fingerId;
  finger.position = position;
  finger.framePosition = position;
  finger.lastChange = s.now;
  s.fingers.push_back(finger);
}

void ApplyFingerMove(int fingerId, glm::vec2 position) {
  Finger* finger = FindFinger(fingerId);
  if (!finger || finger->position == position) return;
  finger->position = position;
  finger->moved = true;
}

void ApplyKey(KeyCode key, bool down) {
  InputState& s = State();
  const std::size_t k = KeyIndex(key);
  // Edges come only from real changes, so a repeated KeyDown on a held key adds nothing. Up then
  // down between two frames sets both edges: the next frame has GetKeyUp, GetKeyDown and GetKey
  // all true.
  if (down && !s.held[k]) s.pressedSinceFrame[k] = true;
  if (!down && s.held[k]) s.releasedSinceFrame[k] = true;
  s.held[k] = down;
}

void Apply(const InputEvent& e) {
  InputState& s = State();
  switch (e.type) {
    case InputEvent::Type::FingerDown: ApplyFingerDown(e.fingerId, e.position); return;
    case InputEvent::Type::FingerMove: ApplyFingerMove(e.fingerId, e.position); return;
    case InputEvent::Type::FingerUp: ApplyFingerUp(e.fingerId, e.position); return;
    case InputEvent::Type::CancelAllFingers:
      // Only marks the fingers; keys stay as they are. A finger whose press has not been shown yet
      // still gets its Began frame before Canceled.
      for (Finger& f : s.fingers) {
        f.up = true;
        f.canceled = true;
      }
      return;
    case InputEvent::Type::KeyDown: ApplyKey(e.key, true); return;
    case InputEvent::Type::KeyUp: ApplyKey(e.key, false); return;
    case InputEvent::Type::MouseMove:
      s.mousePresent = true;
      s.mousePosition = e.position;
      return;
    case InputEvent::Type::MouseScroll: s.pendingScroll += e.position; return;
  }
}

void Deliver(const InputEvent& event) {
  // The observer runs before the event is applied, and it sees replayed events too.
  if (State().observer) State().observer(event);
  Apply(event);
}

void Feed(const InputEvent& event) {
  if (!State().liveEventsIgnored) Deliver(event);
}

// Serves the mouse events and CancelAllFingers as well: those pass finger id 0, and a wheel turn
// travels in `position` as notches.
InputEvent FingerEvent(InputEvent::Type type, int fingerId, glm::vec2 position) {
  InputEvent e;
  e.type = type;
  e.fingerId = fingerId;
  e.position = position;
  return e;
}

InputEvent KeyEvent(InputEvent::Type type, KeyCode key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

}  // namespace

void InputFeed::MouseMove(glm::vec2 position) {
  Feed(FingerEvent(InputEvent::Type::MouseMove, 0, position));
}

void InputFeed::MouseScroll(glm::vec2 notches) {
  Feed(FingerEvent(InputEvent::Type::MouseScroll, 0, notches));
}

void InputFeed::FingerDown(int fingerId, glm::vec2 position) {
  Feed(FingerEvent(InputEvent::Type::FingerDown, fingerId, position));
}

void InputFeed::FingerMove(int fingerId, glm::vec2 position) {
  Feed(FingerEvent(InputEvent::Type::FingerMove, fingerId, position));
}

void InputFeed::FingerUp(int fingerId, glm::vec2 position) {
  Feed(FingerEvent(InputEvent::Type::FingerUp, fingerId, position));
}

void InputFeed::CancelAllFingers() {
  Feed(FingerEvent(InputEvent::Type::CancelAllFingers, 0, glm::vec2(0.0f)));
}

void InputFeed::KeyDown(KeyCode key) {
  Feed(KeyEvent(InputEvent::Type::KeyDown, key));
}

void InputFeed::KeyUp(KeyCode key) {
  Feed(KeyEvent(InputEvent::Type::KeyUp, key));
}

void InputFeed::SetObserver(std::function<void(const InputEvent&)> observer) {
  State().observer = std::move(observer);
}

void InputFeed::SetLiveEventsIgnored(bool ignored) {
  State().liveEventsIgnored = ignored;
}

void InputFeed::Replay(const InputEvent& event) {
  Deliver(event);
}

void InputFeed::BeginFrame(double realtime) {
  InputState& s = State();
  s.now = realtime;
  // Fingers shown as Ended last frame are gone now.
  std::erase_if(s.fingers, [](const Finger& f) { return f.endReported; });
  s.touches.clear();
  for (Finger& f : s.fingers) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    // Measured from framePosition, which advances only in the Moved branch, so a release that also
    // moved the finger carries that last step in its Ended touch.
    t.deltaPosition = f.position - f.framePosition;
    if (!f.reportedBegan) {
      // A press shows as Began for one frame where it went down, even if it moved or
      // was released within the same frame: the move or the release shows on the next.
      t.phase = TouchPhase::Began;
      // Down at (100, 100) and moved to (130, 100) before the frame: this one shows Began at (100,
      // 100), the next Moved at (130, 100) with a delta of (30, 0).
      t.position = f.framePosition;
      t.deltaPosition = glm::vec2(0.0f);
      f.reportedBegan = true;
      f.lastChange = realtime;
    } else if (f.up) {
      t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      t.deltaTime = static_cast<float>(realtime - f.lastChange);
      f.endReported = true;
    } else if (f.moved) {
      t.phase = TouchPhase::Moved;
      t.deltaTime = static_cast<float>(realtime - f.lastChange);
      f.lastChange = realtime;
      f.framePosition = f.position;
      f.moved = false;
    } else {
      t.phase = TouchPhase::Stationary;
      // lastChange is left alone, so the time grows while the finger rests: 1/60, 2/60, 3/60 s at
      // 60 frames a second.
      t.deltaTime = static_cast<float>(realtime - f.lastChange);
    }
    s.touches.push_back(t);
  }
  s.frameScroll = s.pendingScroll;
  s.pendingScroll = glm::vec2(0.0f);
  for (std::size_t k = 0; k < s.held.size(); ++k) {
    s.down[k] = s.pressedSinceFrame[k];
    s.upThisFrame[k] = s.releasedSinceFrame[k];
    // A key tapped between two frames still reads as held during the frame it went down.
    s.frameHeld[k] = s.held[k] || s.pressedSinceFrame[k];
    s.pressedSinceFrame[k] = false;
    s.releasedSinceFrame[k] = false;
  }
}

void InputFeed::Reset() {
  InputState& s = State();
  // Replacing the whole state drops touches and keys at once, with no Ended phase or release edge
  // for the game to see.
  s = InputState{};
}

}  // namespace platform
