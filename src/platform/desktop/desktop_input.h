#pragma once
// SDL's mouse, touch and key events turned into the touches a phone would give, so
// the game cannot tell a desktop from a phone:
//  - the left mouse button is finger 0;
//  - each touch-screen finger gets the lowest free id from 1 up;
//  - Left/Right (or A/D) drag a finger across the screen at a steady speed from the
//    centre, and Space/Enter tap the centre, for players without a touch screen;
//  - the keys themselves reach the game too; the Android back key reads as Escape;
//  - the mouse pointer's position and its wheel's turns reach Input as they are
//    (the event system scrolls the scroll view under the pointer).
// Positions are in the game's pixels, origin bottom left, y up.
#include <SDL_events.h>

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/input/input.h"

namespace platform {

class DesktopInput {
 public:
  static constexpr int mouseFinger = 0;
  static constexpr int firstTouchFinger = 1;
  static constexpr int keyDragFinger = 100;
  static constexpr int keyTapFinger = 101;
  // How fast the keyboard's finger moves, in screen widths per second: slowly at first,
  // so a short press turns the tower a little (enough to aim), faster the longer the key
  // is held, up to a speed at which gaps still pass no faster than the ball can drop.
  static constexpr float keyDragSlowSpeed = 0.1f;
  static constexpr float keyDragFastSpeed = 0.3f;
  static constexpr float keyDragRampSeconds = 0.6f;
  // How far, in screen widths, the finger has moved after a drag key was held `seconds`.
  [[nodiscard]] static float KeyDragDistance(float seconds);

  // `windowSize`: the area SDL's mouse coordinates span; `screenSize`: the game's
  // pixels (the drawable, or the lower resolution the game asked for).
  void SetViewport(glm::vec2 windowSize, glm::vec2 screenSize);
  void HandleEvent(const SDL_Event& event);
  // Call before InputFeed::BeginFrame: moves the keyboard's finger by `deltaSeconds`
  // of travel and lifts the tap of the previous frame.
  void BeginFrame(float deltaSeconds);
  // The window lost focus: every finger is cancelled and every held key released,
  // as a phone does when the game goes to the background.
  void ReleaseAll();

 private:
  struct TouchSlot {
    SDL_TouchID touch;
    SDL_FingerID finger;
    int id;
  };

  [[nodiscard]] glm::vec2 FromWindow(int x, int y) const;
  [[nodiscard]] glm::vec2 FromNormalised(float x, float y) const;
  [[nodiscard]] glm::vec2 centre() const { return screen_ * 0.5f; }
  // -1 left, +1 right, 0 when both or neither are held.
  [[nodiscard]] int dragDirection() const;
  [[nodiscard]] bool dragKeyHeld() const;
  [[nodiscard]] bool Held(KeyCode code) const;
  void HandleKey(const SDL_KeyboardEvent& key, bool down);
  void HandleTouch(const SDL_TouchFingerEvent& touch, Uint32 type);
  void HandleWheel(const SDL_MouseWheelEvent& wheel);
  [[nodiscard]] int FreeTouchId() const;

  glm::vec2 window_{1.0f};
  glm::vec2 screen_{1.0f};
  bool mouseDown_ = false;
  std::vector<TouchSlot> touches_;
  std::array<bool, 16> keyHeld_{};  // by row of the key table in the .cpp
  bool dragging_ = false;
  bool dragPressed_ = false;  // the drag began since the last frame
  glm::vec2 dragPosition_{0.0f};
  float dragHeldSeconds_ = 0;  // how long the finger has moved one way without a rest
  bool tapping_ = false;
  bool tapShown_ = false;  // the tap's press has had its frame
};

}  // namespace platform
