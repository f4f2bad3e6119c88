/*
 * Turns mouse, touch and key events into InputFeed calls, with a separate finger id for each
 * source. HandleEvent acts on an event at once; BeginFrame then moves or lifts the fingers made
 * from keys, which send no motion of their own. The held flags and touch slots remember what is
 * down, so a release with no matching press is dropped. Positions are scaled by the sizes from
 * SetViewport, so it has to run before the events it should apply to.
 */
#include "platform/desktop/desktop_input.h"

#include <SDL_touch.h>

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

// Key just reports its code; the other roles also drive a made-up finger.
enum class Role { Key, DragLeft, DragRight, Tap };

struct KeyBinding {
  SDL_Keycode sym;
  KeyCode code;
  Role role;
};

// A row's index is also its index in keyHeld_, so keys that share a code, such as Return and
// keypad Enter, are tracked apart.
constexpr KeyBinding keyTable[] = {
    {SDLK_ESCAPE, KeyCode::Escape, Role::Key},
    {SDLK_AC_BACK, KeyCode::Escape, Role::Key},
    {SDLK_BACKQUOTE, KeyCode::BackQuote, Role::Key},
    {SDLK_LEFT, KeyCode::LeftArrow, Role::DragLeft},
    {SDLK_a, KeyCode::A, Role::DragLeft},
    {SDLK_RIGHT, KeyCode::RightArrow, Role::DragRight},
    {SDLK_d, KeyCode::D, Role::DragRight},
    {SDLK_SPACE, KeyCode::Space, Role::Tap},
    {SDLK_RETURN, KeyCode::Return, Role::Tap},
    {SDLK_KP_ENTER, KeyCode::Return, Role::Tap},
};

bool IsDrag(Role role) {
  return role == Role::DragLeft || role == Role::DragRight;
}

}  // namespace

void DesktopInput::SetViewport(glm::vec2 windowSize, glm::vec2 screenSize) {
  // FromWindow divides by window_, so neither side may be zero.
  window_ = glm::max(windowSize, glm::vec2(1.0f));
  screen_ = glm::max(screenSize, glm::vec2(1.0f));
}

void DesktopInput::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also turns touches into mouse events; the touches themselves count.
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      InputFeed::MouseMove(FromWindow(event.button.x, event.button.y));
      // Other buttons move the pointer but make no finger, and a second left press while one is
      // held does not start the finger again.
      if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) return;
      mouseDown_ = true;
      InputFeed::FingerDown(mouseFinger, FromWindow(event.button.x, event.button.y));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      InputFeed::MouseMove(FromWindow(event.motion.x, event.motion.y));
      if (mouseDown_) InputFeed::FingerMove(mouseFinger, FromWindow(event.motion.x, event.motion.y));
      return;
    case SDL_MOUSEWHEEL: HandleWheel(event.wheel); return;
    case SDL_MOUSEBUTTONUP:
      // A release that comes after ReleaseAll stops here, because its finger is already cancelled.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return;
      mouseDown_ = false;
      InputFeed::FingerUp(mouseFinger, FromWindow(event.button.x, event.button.y));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleTouch(event.tfinger, event.type); return;
    case SDL_KEYDOWN: HandleKey(event.key, true); return;
    case SDL_KEYUP: HandleKey(event.key, false); return;
    default: return;
  }
}

// The distance under a speed that rises evenly and then stays level. The gain is (0.3 - 0.1) /
// 0.6, a third, so 0.6 s gives 0.06 + 0.06 = 0.12 widths, and 1 s gives 0.12 + 0.3 * 0.4 = 0.24.
// Negative times count as zero.
float DesktopInput::KeyDragDistance(float seconds) {
  const float t = std::max(0.0f, seconds);
  const float gain = (keyDragFastSpeed - keyDragSlowSpeed) / keyDragRampSeconds;
  if (t <= keyDragRampSeconds) return keyDragSlowSpeed * t + gain * t * t / 2;
  // The inner call takes the branch above, so this goes one level deep.
  return KeyDragDistance(keyDragRampSeconds) + keyDragFastSpeed * (t - keyDragRampSeconds);
}

void DesktopInput::BeginFrame(float deltaSeconds) {
  // The frame a drag key goes down shows the press only; the finger travels from the next.
  if (dragging_ && dragPressed_) {
    dragPressed_ = false;
  } else if (dragging_ && dragDirection() != 0) {
    // The finger may travel past the screen's edge: stopping it there would stop the
    // tower while the key is still held.
    const float before = dragHeldSeconds_;
    dragHeldSeconds_ += std::max(0.0f, deltaSeconds);
    // Taking the difference of two total distances makes the travel depend on the time held, not
    // on how many frames it was cut into.
    const float travel = KeyDragDistance(dragHeldSeconds_) - KeyDragDistance(before);
    dragPosition_.x += static_cast<float>(dragDirection()) * travel * screen_.x;
    InputFeed::FingerMove(keyDragFinger, dragPosition_);
  } else {
    dragHeldSeconds_ = 0;  // at rest: the next move starts slowly again
  }
  // A tap lasts two calls, however long the key is held: the first marks the press as shown, the
  // second lifts the finger.
  if (tapping_) {
    if (tapShown_) {
      InputFeed::FingerUp(keyTapFinger, centre());
      tapping_ = false;
    } else {
      tapShown_ = true;
    }
  }
}

// The flags are cleared without a FingerUp, as the cancel has ended those fingers. Clearing
// keyHeld_ makes HandleKey ignore the real key release when it arrives later.
void DesktopInput::ReleaseAll() {
  InputFeed::CancelAllFingers();
  mouseDown_ = false;
  touches_.clear();
  dragging_ = false;
  tapping_ = false;
  for (std::size_t i = 0; i < std::size(keyTable); ++i) {
    if (!keyHeld_[i]) continue;
    keyHeld_[i] = false;
    InputFeed::KeyUp(keyTable[i].code);
  }
}

glm::vec2 DesktopInput::FromWindow(int x, int y) const {
  // SDL counts whole window units from the top left; the game measures from the
  // bottom left, so take the unit's centre and flip it.
  const glm::vec2 unit((static_cast<float>(x) + 0.5f) / window_.x, 1.0f - (static_cast<float>(y) + 0.5f) / window_.y);
  // Clamping keeps a drag that leaves the window on its edge. With a 100x200 window and a 200x400
  // screen, the unit (0, 0) becomes (0.005, 0.9975) and then the pixel (1, 399).
  return glm::clamp(unit, glm::vec2(0.0f), glm::vec2(1.0f)) * screen_;
}

glm::vec2 DesktopInput::FromNormalised(float x, float y) const {
  return glm::clamp(glm::vec2(x, 1.0f - y), glm::vec2(0.0f), glm::vec2(1.0f)) * screen_;
}

// Left and A together still count as one left, so the result stays within -1 to 1.
int DesktopInput::dragDirection() const {
  bool left = false;
  bool right = false;
  for (std::size_t i = 0; i < std::size(keyTable); ++i) {
    if (!keyHeld_[i]) continue;
    left = left || keyTable[i].role == Role::DragLeft;
    right = right || keyTable[i].role == Role::DragRight;
  }
  return (right ? 1 : 0) - (left ? 1 : 0);
}

// Unlike dragDirection, this is true with left and right both held, so the finger then rests on
// the screen instead of lifting.
bool DesktopInput::dragKeyHeld() const {
  for (std::size_t i = 0; i < std::size(keyTable); ++i) {
    if (keyHeld_[i] && IsDrag(keyTable[i].role)) return true;
  }
  return false;
}

bool DesktopInput::Held(KeyCode code) const {
  for (std::size_t i = 0; i < std::size(keyTable); ++i) {
    if (keyHeld_[i] && keyTable[i].code == code) return true;
  }
  return false;
}

// Works on changes only: repeats, unknown keys and a state the row already has are dropped before
// anything is sent.
void DesktopInput::HandleKey(const SDL_KeyboardEvent& key, bool down) {
  static_assert(std::size(keyTable) <= std::tuple_size_v<decltype(keyHeld_)>);
  if (key.repeat) return;
  const auto* binding = std::find_if(std::begin(keyTable), std::end(keyTable),
                                     [&](const KeyBinding& b) { return b.sym == key.keysym.sym; });
  if (binding == std::end(keyTable)) return;
  const auto row = static_cast<std::size_t>(binding - std::begin(keyTable));
  if (keyHeld_[row] == down) return;

  if (down) {
    // Asked before this row is marked, or the key would find itself held and send nothing. With
    // Return down, pressing keypad Enter sends no second KeyDown.
    if (!Held(binding->code)) InputFeed::KeyDown(binding->code);
    keyHeld_[row] = true;
    // A second drag key joins the finger already down instead of starting another at the centre.
    if (IsDrag(binding->role) && !dragging_) {
      dragging_ = true;
      dragPressed_ = true;
      dragPosition_ = centre();
      InputFeed::FingerDown(keyDragFinger, dragPosition_);
    }
    if (binding->role == Role::Tap && !tapping_) {
      tapping_ = true;
      tapShown_ = false;
      InputFeed::FingerDown(keyTapFinger, centre());
    }
    return;
  }

  // Cleared before Held and dragKeyHeld look, so they see just the other keys. The code goes up,
  // and the drag finger lifts, with the last key that holds it.
  keyHeld_[row] = false;
  if (!Held(binding->code)) InputFeed::KeyUp(binding->code);
  if (IsDrag(binding->role) && dragging_ && !dragKeyHeld()) {
    dragging_ = false;
    InputFeed::FingerUp(keyDragFinger, dragPosition_);
  }
}

void DesktopInput::HandleWheel(const SDL_MouseWheelEvent& wheel) {
  if (wheel.which == SDL_TOUCH_MOUSEID) return;
  // Moves the pointer first, so the scroll that follows applies where the wheel was turned.
  InputFeed::MouseMove(FromWindow(wheel.mouseX, wheel.mouseY));
  // The fractions of trackpads and smooth wheels; a flipped (natural) direction is
  // the player's choice and stays as SDL reports it.
  InputFeed::MouseScroll({wheel.preciseX, wheel.preciseY});
}

void DesktopInput::HandleTouch(const SDL_TouchFingerEvent& touch, Uint32 type) {
  // Touches SDL makes up from the mouse would double the mouse's finger.
  if (touch.touchId == SDL_MOUSE_TOUCHID) return;
  // Both ids must match, which keeps equal finger ids on two touch devices apart.
  auto slot = std::find_if(touches_.begin(), touches_.end(),
                           [&](const TouchSlot& s) { return s.touch == touch.touchId && s.finger == touch.fingerId; });
  const glm::vec2 position = FromNormalised(touch.x, touch.y);
  if (type == SDL_FINGERDOWN) {
    // A finger SDL lost the release of keeps its id; InputFeed ends its old touch.
    if (slot == touches_.end()) slot = touches_.insert(touches_.end(), {touch.touchId, touch.fingerId, FreeTouchId()});
    InputFeed::FingerDown(slot->id, position);
    return;
  }
  // After ReleaseAll, a finger still on the glass is ignored until its next press.
  if (slot == touches_.end()) return;
  if (type == SDL_FINGERMOTION) {
    InputFeed::FingerMove(slot->id, position);
    return;
  }
  InputFeed::FingerUp(slot->id, position);
  // Erasing the slot frees its id, so this waits until the release has been sent.
  touches_.erase(slot);
}

// With 1 and 3 in use this gives 2. The two keyboard ids are skipped, so a touch cannot take over
// a key's finger.
int DesktopInput::FreeTouchId() const {
  for (int id = firstTouchFinger;; ++id) {
    if (id == keyDragFinger || id == keyTapFinger) continue;
    const bool used = std::any_of(touches_.begin(), touches_.end(), [id](const TouchSlot& s) { return s.id == id; });
    if (!used) return id;
  }
}

}  // namespace platform
