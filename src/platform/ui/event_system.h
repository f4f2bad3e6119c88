#pragma once
// Routes each finger from Input to the UI, once per frame in its Update.
//
// A scene that has buttons, sliders or scroll views creates one EventSystem (a
// component on any object; create it before the game's components so that clicks
// run before their Update). Only one routes at a time: the first enabled; others
// wait (with a warning) until it goes away.
//
// Per finger: it goes down on the topmost raycast target (see UIRaycaster); the
// nearest button, toggle or slider at or above that graphic takes the press, the
// nearest scroll view or slider takes drags. Releasing over the same pressable
// widget clicks it. Travelling the drag threshold hands the finger to the drag
// widget (begin drag, drag on every move, end drag on release) and cancels the
// click; a finger that travels that far never clicks, with or without a scroll
// view under it, so a swipe that crosses a button and returns does not fire it.
// Sliders follow the finger from the first move.
//
// The mouse wheel (Input::mouseScrollDelta) scrolls the nearest scroll view at or
// above the topmost raycast target under the mouse pointer, once a frame.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class EventSystem final : public Component {
 public:
  [[nodiscard]] static EventSystem* Current();
  // Whether the finger's current position is over a UI element that takes touches
  // (an active, enabled raycast target, inside its masks). Works with or without an
  // EventSystem; false for a finger that is not down.
  [[nodiscard]] static bool IsPointerOverGameObject(int fingerId);
  // The fingerId of wheel events, which no finger has.
  static constexpr int wheelPointer = -1;

  // How far a finger travels before it counts as a drag; about 2 mm.
  float dragThresholdInches = 0.08f;
  // The threshold in pixels, from the screen's dpi (or, unknown, its size).
  [[nodiscard]] float pixelDragThreshold() const;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer {
    int fingerId = 0;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 position{0.0f};
    Ref<Component> press;  // a PointerPressHandler
    Ref<Component> drag;   // a DragHandler
    bool dragging = false;
  };

  [[nodiscard]] Pointer* Find(int fingerId);
  void Scroll(glm::vec2 position, glm::vec2 turn);
  void Route(const Touch& touch);
  void Press(const Touch& touch);
  void Move(int fingerId, glm::vec2 position);
  // Ends the finger's press and drag; clicks only when `click` and still over the pressed widget.
  void Finish(int fingerId, glm::vec2 position, bool click);
  void CancelAll();

  std::vector<Pointer> pointers_;
};

}  // namespace platform
