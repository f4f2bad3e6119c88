/*
 * Feeds hand-built SDL events to DesktopInput and checks what the game then reads through Input.
 * Events are handled between frames; Frame() then advances the clock, DesktopInput and InputFeed
 * in that order, and the assertions that follow look at touches, keys, pointer and wheel. The
 * mouse becomes finger 0, touch-screen fingers count from 1, and the keys drive fingers of their
 * own for dragging and tapping. InputFeed's state is static and outlives a test, so the fixture
 * resets it on both sides.
 */
#include "platform/desktop/desktop_input.h"

#include <SDL_touch.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace {

using platform::DesktopInput;
using platform::Input;
using platform::InputFeed;
using platform::KeyCode;
using platform::TouchPhase;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Fills both the precise turn and the whole steps. The cast drops fractions, so a turn of -0.5 has
// y = 0 and only preciseY carries it.
SDL_Event Wheel(float x, float y, int mouseX, int mouseY, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = which;
  e.wheel.preciseX = x;
  e.wheel.preciseY = y;
  e.wheel.x = static_cast<Sint32>(x);
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.mouseX = mouseX;
  e.wheel.mouseY = mouseY;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
// mouse's window points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 3) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

class DesktopInputTest : public ::testing::Test {
 protected:
  DesktopInputTest() {
    InputFeed::Reset();
    // Window and screen are the same size here, so one window point is one game pixel unless a
    // test sets another viewport.
    input.SetViewport({540, 960}, {540, 960});
  }
  ~DesktopInputTest() override { InputFeed::Reset(); }

  // DesktopInput gets the frame's length, which the key drag turns into a distance; InputFeed gets
  // the running time, so `now` must keep growing across calls.
  void Frame(float seconds = 1.0f / 60) {
    now += seconds;
    input.BeginFrame(seconds);
    InputFeed::BeginFrame(now);
  }

  // The ASSERT leaves only this helper, not the test that called it; it keeps GetTouch(0) from
  // being read when there is no touch.
  void ExpectOnlyTouch(int fingerId, TouchPhase phase, glm::vec2 position) const {
    ASSERT_EQ(Input::touchCount(), 1);
    const platform::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, fingerId);
    EXPECT_EQ(t.phase, phase);
    EXPECT_NEAR(t.position.x, position.x, 1e-3);
    EXPECT_NEAR(t.position.y, position.y, 1e-3);
  }

  DesktopInput input;
  double now = 0;
};

TEST_F(DesktopInputTest, LeftMouseButtonIsFingerZeroMeasuredFromTheBottomLeft) {
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  Frame();
  // A window point stands for the centre of its pixel and y is turned over: x = 100 + 0.5, y = 960
  // - 200.5 = 759.5.
  ExpectOnlyTouch(0, TouchPhase::Began, {100.5f, 759.5f});

  input.HandleEvent(MouseMotion(150, 300));
  Frame();
  ExpectOnlyTouch(0, TouchPhase::Moved, {150.5f, 659.5f});
  // The pointer went 100 points down the window, which is -100 with y counted upwards.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.y, -100.0f);

  Frame();
  ExpectOnlyTouch(0, TouchPhase::Stationary, {150.5f, 659.5f});

  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 150, 300));
  Frame();
  // The lifted finger stays in the list for one frame with phase Ended, and is gone in the next.
  ExpectOnlyTouch(0, TouchPhase::Ended, {150.5f, 659.5f});
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DesktopInputTest, MouseEventsThatAreNoFingerAreIgnored) {
  input.HandleEvent(MouseMotion(10, 10));  // hovering
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  // SDL makes such mouse events from a touch that also arrives as a finger event; taking both
  // would count one finger twice.
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));  // a release without a press
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// The wheel's turns add up between frames and show for one frame, with the pointer
// where it was; hovering moves the pointer and no finger.
TEST_F(DesktopInputTest, WheelTurnsAndThePointerReachInputWithoutAFinger) {
  EXPECT_FALSE(Input::mousePresent());
  input.HandleEvent(MouseMotion(100, 200));
  input.HandleEvent(Wheel(0, -1, 100, 200));
  input.HandleEvent(Wheel(0.25f, -0.5f, 120, 210));
  input.HandleEvent(Wheel(0, 4, 10, 10, SDL_TOUCH_MOUSEID));  // made up from a touch
  Frame();
  EXPECT_TRUE(Input::mousePresent());
  // The two real turns add up: 0.25 across and -1 - 0.5 = -1.5 down. The touch-made turn of 4 is
  // left out, and so is its position (10, 10): the pointer stays at the second turn's 120.5, 960 -
  // 210.5 = 749.5.
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.25f, -1.5f));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(120.5f, 749.5f));
  EXPECT_EQ(Input::touchCount(), 0);
  Frame();
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f)) << "a turn shows for one frame";
  input.HandleEvent(MouseMotion(300, 400));
  Frame();
  EXPECT_EQ(Input::mousePosition(), glm::vec2(300.5f, 559.5f));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DesktopInputTest, WindowPointsMapToTheGamesPixels) {
  struct Case {
    const char* what;
    glm::vec2 window;
    glm::vec2 screen;
    glm::ivec2 point;
    glm::vec2 expected;
  };
  // The pixel centre is scaled by screen over window, then y is turned over. At 80%: 269.5 * 0.8 =
  // 215.6 and 768 - 479.5 * 0.8 = 384.4. With the doubled drawable, 0.5 * 2 = 1 and 1920 - 959.5 *
  // 2 = 1. Outside the window, -39.5 and 960 - 1200.5 are both clamped to 0.
  const Case cases[] = {
      {"top left", {540, 960}, {540, 960}, {0, 0}, {0.5f, 959.5f}},
      {"bottom right", {540, 960}, {540, 960}, {539, 959}, {539.5f, 0.5f}},
      {"high-dpi drawable twice the window", {540, 960}, {1080, 1920}, {0, 959}, {1.0f, 1.0f}},
      {"game at 80% of the window", {540, 960}, {432, 768}, {269, 479}, {215.6f, 384.4f}},
      {"dragged outside the window", {540, 960}, {540, 960}, {-40, 1200}, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputFeed::Reset();
    input.SetViewport(c.window, c.screen);
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, c.point.x, c.point.y));
    Frame();
    ExpectOnlyTouch(0, TouchPhase::Began, c.expected);
    // Lets the button go so that the next case's press starts a new finger; the feed itself is
    // reset at the top of the loop.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, c.point.x, c.point.y));
  }
}

TEST_F(DesktopInputTest, TouchScreenFingersTakeTheLowestFreeIdFromOne) {
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 7000, 0.25f, 0.75f));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));  // SDL's copy of the mouse
  Frame();
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  // Finger fractions scale without the half-pixel shift of the mouse: 0.25 * 540 = 135 and (1 -
  // 0.75) * 960 = 240.
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(135.0f, 240.0f));
  EXPECT_EQ(Input::GetTouch(2).fingerId, 2);

  input.HandleEvent(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.25f));
  input.HandleEvent(Finger(SDL_FINGERUP, 7000, 0.25f, 0.75f));
  Frame();
  // The lifted finger keeps its place and its id for the frame in which it ends, so the other
  // finger is still at index 2.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(2).position, glm::vec2(270.0f, 720.0f));

  // The freed id goes to the next finger, as on a phone.
  input.HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.0f, 0.0f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 3);
  // The list is in order of landing, not of id: the newcomer with id 1 stands last, behind the
  // finger that still holds id 2.
  EXPECT_EQ(Input::GetTouch(2).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(2).position, glm::vec2(0.0f, 960.0f));
}

TEST_F(DesktopInputTest, ArrowKeysDragAFingerFromTheCentreSlowlyAndThenFaster) {
  // KeyDragDistance gives the distance covered after so many seconds of holding, as a fraction of
  // the width; times 540 it is in pixels. It is the total since the drag began, not one frame's
  // share.
  const auto along = [](float seconds) { return DesktopInput::KeyDragDistance(seconds) * 540; };
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_RIGHT));
  Frame();
  ExpectOnlyTouch(DesktopInput::keyDragFinger, TouchPhase::Began, {270, 480});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));

  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_RIGHT, 1));  // auto-repeat changes nothing
  // The frame in which the finger lands adds nothing to the holding time, so after this one the
  // finger is along(0.1) from the centre, not along(0.1 + 1/60).
  Frame(0.1f);
  EXPECT_LT(along(0.1f), 540 * 0.015f) << "a short press moves a little, to aim";
  ExpectOnlyTouch(DesktopInput::keyDragFinger, TouchPhase::Moved, {270 + along(0.1f), 480});
  Frame(0.9f);
  ExpectOnlyTouch(DesktopInput::keyDragFinger, TouchPhase::Moved, {270 + along(1.0f), 480});
  const float x = 270 + along(1.0f);
  Frame(0.5f);
  // By one second the speed has levelled off, so half a second more adds exactly half the top
  // speed.
  EXPECT_NEAR(Input::GetTouch(0).position.x - x, DesktopInput::keyDragFastSpeed * 540 * 0.5f, 0.01f)
      << "held on, at the top speed";

  // Both directions held: the finger rests, and moves slowly again once one is let go.
  const float rest = x + DesktopInput::keyDragFastSpeed * 540 * 0.5f;
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_a));
  Frame(0.25f);
  ExpectOnlyTouch(DesktopInput::keyDragFinger, TouchPhase::Stationary, {rest, 480});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));

  input.HandleEvent(Key(SDL_KEYUP, SDLK_RIGHT));
  Frame(0.1f);
  // The holding time starts again from zero when the direction changes: the finger is along(0.1)
  // from its resting place, not moving on at top speed.
  ExpectOnlyTouch(DesktopInput::keyDragFinger, TouchPhase::Moved, {rest - along(0.1f), 480});
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));

  input.HandleEvent(Key(SDL_KEYUP, SDLK_a));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DesktopInputTest, SpaceAndEnterTapTheCentreForOneFrame) {
  for (SDL_Keycode key : {SDLK_SPACE, SDLK_RETURN}) {
    SCOPED_TRACE(SDL_GetKeyName(key));
    input.HandleEvent(Key(SDL_KEYDOWN, key));
    Frame();
    ExpectOnlyTouch(DesktopInput::keyTapFinger, TouchPhase::Began, {270, 480});
    // The auto-repeat of a held key must not start a second tap, or holding space would tap again
    // and again.
    input.HandleEvent(Key(SDL_KEYDOWN, key, 1));
    Frame();  // lifted though the key is still held
    ExpectOnlyTouch(DesktopInput::keyTapFinger, TouchPhase::Ended, {270, 480});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    input.HandleEvent(Key(SDL_KEYUP, key));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
  }
}

TEST_F(DesktopInputTest, KeysReachTheGameWithTheBackKeyAsEscape) {
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_AC_BACK));
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_BACKQUOTE));
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_q));  // not the game's
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::BackQuote));

  // Escape is held while either of its keys is.
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  input.HandleEvent(Key(SDL_KEYUP, SDLK_AC_BACK));
  Frame();
  // Two physical keys share Escape, so letting go of one is not a release; GetKeyUp comes only
  // with the last of them.
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  input.HandleEvent(Key(SDL_KEYUP, SDLK_ESCAPE));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(DesktopInputTest, LosingFocusCancelsFingersAndReleasesKeys) {
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_LEFT));
  Frame();
  ASSERT_EQ(Input::touchCount(), 3);

  // The cancelled fingers still show for one frame, so the game can tell a lost gesture from a
  // finished one: Canceled, not Ended. The motion that follows must neither turn that phase into
  // Moved nor start a new finger.
  input.ReleaseAll();
  input.HandleEvent(MouseMotion(20, 20));  // the button is no longer held for the game
  Frame();
  ASSERT_EQ(Input::touchCount(), 3);
  for (const platform::Touch& t : Input::touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled) << t.fingerId;
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));

  // The late releases of what was held are no news.
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 20, 20));
  input.HandleEvent(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  input.HandleEvent(Key(SDL_KEYUP, SDLK_LEFT));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftArrow));
}

}  // namespace
