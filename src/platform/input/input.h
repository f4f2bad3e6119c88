#pragma once
// Touches and keys as game code reads them, one consistent picture per frame.
//
// Screen positions are in pixels with the origin at the bottom left, y up. The
// runner (desktop or headless) feeds raw events through InputFeed and calls
// BeginFrame before each engine frame; game code only reads Input.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // since the previous frame
  float deltaTime = 0;            // seconds since the touch last changed
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : std::uint8_t {
  Escape,  // also the Android back key
  BackQuote,
  LeftArrow,
  RightArrow,
  A,
  D,
  Space,
  Return,
  Count
};

class Input {
 public:
  [[nodiscard]] static int touchCount();
  // The touch at `index` (0 .. touchCount-1) in the order fingers went down.
  [[nodiscard]] static Touch GetTouch(int index);
  [[nodiscard]] static const std::vector<Touch>& touches();
  [[nodiscard]] static bool GetKey(KeyCode key);
  [[nodiscard]] static bool GetKeyDown(KeyCode key);
  [[nodiscard]] static bool GetKeyUp(KeyCode key);
  // The mouse of a desktop, with or without a button held: where its pointer last
  // was (present: it has been seen), and how far its wheel turned since the last
  // frame, in notches (x to the right, y away from the user).
  [[nodiscard]] static bool mousePresent();
  [[nodiscard]] static glm::vec2 mousePosition();
  [[nodiscard]] static glm::vec2 mouseScrollDelta();
};

// One raw event as a runner fed it: what a recording keeps and a replay feeds again.
struct InputEvent {
  enum class Type : std::uint8_t {
    FingerDown,
    FingerMove,
    FingerUp,
    CancelAllFingers,
    KeyDown,
    KeyUp,
    MouseMove,
    MouseScroll,
  };
  static constexpr std::uint8_t kTypeCount = 8;
  Type type = Type::FingerDown;
  int fingerId = 0;               // the finger events
  KeyCode key = KeyCode::Escape;  // the key events
  glm::vec2 position{0.0f};       // the finger and mouse events' position; the wheel's notches
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// The runner's side: raw finger and key events in, one frame's picture out.
class InputFeed {
 public:
  static void FingerDown(int fingerId, glm::vec2 position);
  static void FingerMove(int fingerId, glm::vec2 position);
  static void FingerUp(int fingerId, glm::vec2 position);
  static void CancelAllFingers();
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  static void MouseMove(glm::vec2 position);
  static void MouseScroll(glm::vec2 notches);
  // Builds this frame's touches, key edges and wheel turn from the events since the last call.
  // `realtime` is the clock's time now, for each touch's time since its last change.
  static void BeginFrame(double realtime);
  // Forgets every finger and key, the observer and the replay switch (a new test, a new run).
  static void Reset();

  // Sees every event that counts, as it arrives (null: none). A recording keeps them.
  static void SetObserver(std::function<void(const InputEvent&)> observer);
  // While on, the live sources' events (the window's, the bot's) are dropped and only
  // Replay's count, so nothing but the recording steers a replayed run.
  static void SetLiveEventsIgnored(bool ignored);
  static void Replay(const InputEvent& event);
};

}  // namespace platform
