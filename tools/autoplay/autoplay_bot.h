#pragma once
// The built-in player: it watches the ball and the ring below it and plays with one
// finger, as a person would. Like a person it turns the tower while the ball is in the
// air after a bounce and holds still while it drops, so where the ball lands below a
// gap is down to the tower's luck, deadly segments included: a tap to start, a finger held down and slid sideways to
// bring the ring's gap under the ball, a tap to restart, a tap on the second-chance
// button when it is offered. Its touches go through the same input feed as a real
// finger's, one frame behind what it sees.
#include <glm/glm.hpp>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace torre {

class GameManager;

class AutoplayBot : public platform::Component {
 public:
  // The name of the scene object the runners put the bot on.
  static constexpr char kObjectName[] = "AutoplayBot";
  // The finger's id: apart from the mouse (0) and touch screens (1 and up).
  static constexpr int kFinger = 42;
  // How close (degrees) the gap's middle must come under the ball before the finger rests.
  static constexpr float kAimTolerance = 4.0f;
  // The most the bot turns the tower in one frame, degrees: a brisk human drag.
  static constexpr float kMaxTurnPerFrame = 6.0f;

  // Game seconds an attempt may last before the bot gives it up and restarts the level:
  // a level takes a minute or two, so only a run that can no longer end gets here.
  float maxAttemptSeconds = 600.0f;
  // Seconds the ball may be "dropping" with no bounce and no ring passed before the bot
  // moves its finger anyway (a ball held in place would otherwise hold the bot still too).
  static constexpr float kStalledDropSeconds = 1.0f;

  void Start() override;
  void Update() override;

  // Whether the bot gave this attempt up (it lasted maxAttemptSeconds).
  [[nodiscard]] bool gaveUp() const { return gaveUp_; }

  // The world angle of the gap (middle) the ball should fall through next, if any.
  [[nodiscard]] std::optional<float> NextGapAngle() const;

 private:
  // Down and up at once: the game sees a tap over two frames. False while not allowed yet.
  bool Tap(glm::vec2 position);
  void Steer();
  void ReleaseFinger();
  [[nodiscard]] platform::GameObject* RingBelowBall() const;
  // True while the ball falls and the run moves on (bounces, rings passed).
  [[nodiscard]] bool Dropping();

  platform::Ref<GameManager> gm_;
  bool fingerDown_ = false;
  glm::vec2 finger_{0.0f};
  int tapCooldown_ = 0;  // frames until the next tap may start
  bool tappedSecondChance_ = false;
  float attemptSeconds_ = 0;
  bool gaveUp_ = false;
  int lastProgress_ = -1;            // bounces + rings passed when last seen
  float secondsSinceProgress_ = 0;
};

// Degrees from +z towards +x, in [0, 360): the angle a tower yaw adds to.
[[nodiscard]] float WorldAngleOf(glm::vec3 point);
// The shortest signed turn from `from` to `to`, in (-180, 180].
[[nodiscard]] float SignedTurn(float from, float to);

}  // namespace torre
