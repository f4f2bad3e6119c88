#pragma once
// The player's one control: a horizontal drag turns the tower container about the
// vertical axis; a released flick coasts to a stop.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace torre {

class Orbit : public platform::Component {
 public:
  platform::Ref<platform::GameObject> world;  // the tower container
  glm::vec2 prevTouchPosition{-1.0f, -1.0f};  // first touch at the previous frame, pixels
  glm::vec2 prevInput{0.0f};                  // unused
  float prevTouchCount = 0;                   // touches at the previous frame that had one
  float localRotation = 0;                    // accumulated yaw, degrees
  float sensitivity = 0;                      // unused
  float sensitivityMob = 1;                   // base touch sensitivity
  float sensitivityModifier = 1;              // the player's factor, 0.5 .. 2.0
  float ajusteLag = 1;                        // compensation factor reached at 1 s frames
  float maxRotationPerFrame = 40;             // spike threshold after a second finger lifts
  float rotacion = 0;                         // degrees per frame
  glm::quat QT{1.0f, 0.0f, 0.0f, 0.0f};       // last rotation written to `world`

  // A turn this large in one frame is a jump of the finger's position, not a drag.
  static constexpr float kSpikeDegrees = 90;

  void Start() override;
  // The frame step; the run controller also calls it once when a run starts.
  void Update() override;
};

}  // namespace torre
