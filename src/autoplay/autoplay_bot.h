#pragma once
// The built-in player: it watches the ball and the ring below it and plays with one
// finger, as a person would. Like a person it turns the tower while the ball is in the
// air after a bounce, a reaction time after the bounce, and holds still while it drops
// through a gap; it aims at the part of the gap with safe ground below (as far as it
// can see), and stops the finger a little off where it aimed. A tap to start, a finger
// held down and slid sideways to bring the ring's gap under the ball, a tap to restart,
// a tap on the second-chance button when it is offered. Its touches go through the same
// input feed as a real finger's, one frame behind what it sees.
#include <glm/glm.hpp>
#include <optional>
#include <random>

#include "autoplay/bot_skill.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace torre {

class RunHost;

class AutoplayBot : public platform::Component {
 public:
  // The name of the scene object the runners put the bot on.
  static constexpr char kObjectName[] = "AutoplayBot";
  // The finger's id: apart from the mouse (0) and touch screens (1 and up).
  static constexpr int kFinger = 42;
  // How close (degrees) the aim must come under the ball before the finger rests; the
  // skill's aim error is the player's inaccuracy, this only ends the slide.
  static constexpr float kAimTolerance = 1.0f;
  // The most the bot turns the tower in one frame, degrees: a brisk human drag.
  static constexpr float kMaxTurnPerFrame = 6.0f;

  // Game seconds an attempt may last before the bot gives it up and restarts the level:
  // a level takes a minute or two, so only a run that can no longer end gets here.
  float maxAttemptSeconds = 600.0f;
  // Seconds the ball may be "dropping" with no bounce and no ring passed before the bot
  // moves its finger anyway (a ball held in place would otherwise hold the bot still too).
  static constexpr float kStalledDropSeconds = 1.0f;

  // Puts a bot of `skill` into the scene just loaded. Each bot of the process draws its
  // aim errors from its own stream of the skill's seed, so attempts differ.
  static AutoplayBot* Join(const BotSkill& skill);

  BotSkill skill;

  void Start() override;
  void Update() override;

  // Whether the bot gave this attempt up (it lasted maxAttemptSeconds).
  [[nodiscard]] bool gaveUp() const { return gaveUp_; }

 private:
  // Down and up at once: the game sees a tap over two frames. False while not allowed yet.
  bool Tap(glm::vec2 position);
  void Steer();
  void ReleaseFinger();
  [[nodiscard]] platform::GameObject* RingBelowBall() const;
  // The gap marker of `ring` nearest the ball.
  [[nodiscard]] platform::GameObject* NearestGap(platform::GameObject& ring) const;
  // Notes bounces and rings passed: a bounce starts a new aim after the reaction time.
  void Watch();
  // Where to bring under the ball now (world angle), planning the aim when there is none.
  [[nodiscard]] std::optional<float> AimAngle();
  // True while the ball drops through gaps and the run moves on.
  [[nodiscard]] bool Dropping() const;

  [[nodiscard]] RunHost* Host() const;

  platform::Ref<platform::Component> gm_;  // the run controller
  bool fingerDown_ = false;
  glm::vec2 finger_{0.0f};
  int tapCooldown_ = 0;  // frames until the next tap may start
  bool tappedSecondChance_ = false;
  float attemptSeconds_ = 0;
  bool gaveUp_ = false;
  int lastBounces_ = -1;  // the run's bounces and rings passed when last seen
  int lastPassed_ = -1;
  bool dropping_ = false;  // a ring passed since the last bounce
  float secondsSinceBounce_ = 0;
  float secondsSinceProgress_ = 0;
  // The aim: a gap marker and the offset from it (degrees) to bring under the ball.
  platform::Ref<platform::GameObject> aimGap_;
  float aimOffset_ = 0;
  std::mt19937_64 aimErrors_;
};

// Degrees from +z towards +x, in [0, 360): the angle a tower yaw adds to.
[[nodiscard]] float WorldAngleOf(glm::vec3 point);
// The shortest signed turn from `from` to `to`, in (-180, 180].
[[nodiscard]] float SignedTurn(float from, float to);

}  // namespace torre
