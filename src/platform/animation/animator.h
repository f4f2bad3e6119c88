#pragma once
// Runs an AnimatorController on its object: one state plays its clip, and each
// frame the first transition whose conditions hold moves it to the next state.
//
// Each frame: the state's clip advances (its events fire), then at most one
// transition is taken (any-state transitions first, then the state's own, in the
// order added; the triggers it tests are consumed), then the pose is applied. A new
// state starts at time 0 and fires its events at 0 at once.
//
// Switching the animator off (SetEnabled(false) or deactivating its object) pauses
// it where it is; parameters keep their values.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/clip_playhead.h"

namespace platform {

class Animator : public Animated {
 public:
  // Speed of every state (1 = as authored).
  float speed = 1;

  // Starts the controller's default state with every parameter at its default.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  [[nodiscard]] const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  // Also tells whether a trigger is set.
  [[nodiscard]] bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  [[nodiscard]] float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  [[nodiscard]] int GetInteger(std::string_view name) const;

  // The name of the clip playing on `layer` (only layer 0 exists); "" when none.
  [[nodiscard]] std::string GetCurrentAnimatorClipName(int layer = 0) const;
  // "" without a controller.
  [[nodiscard]] std::string_view currentStateName() const;
  // Clip lengths played in the current state (1 = the end of its clip).
  [[nodiscard]] double normalizedTime() const { return playhead_.normalizedTime(); }

 protected:
  void Advance(double dt) override;

 private:
  void EnterState(int state);
  [[nodiscard]] const AnimatorTransition* FindTransition(double fromTime, double toTime) const;
  [[nodiscard]] bool ConditionsHold(const AnimatorTransition& transition) const;
  [[nodiscard]] bool ExitTimeReached(const AnimatorTransition& transition, double fromTime, double toTime) const;
  // Index of the parameter, or -1 with a warning naming the object. Reading a bool
  // also reads a trigger (whether it is set).
  [[nodiscard]] int Parameter(std::string_view name, AnimatorParameterType type, bool reading) const;
  void Set(std::string_view name, AnimatorParameterType type, double value);
  [[nodiscard]] double Get(std::string_view name, AnimatorParameterType type) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<double> values_;  // one per controller parameter
  int state_ = -1;
  ClipPlayhead playhead_;
};

}  // namespace platform
