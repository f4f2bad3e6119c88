#pragma once
// The state machine an Animator runs: parameters, states with clips, and the
// transitions between them. Built once in code and shared by every animator that
// uses it (std::shared_ptr<const AnimatorController>).
//
//   auto c = std::make_shared<AnimatorController>("coin");
//   c->AddParameter("pickup", AnimatorParameterType::Trigger);
//   c->AddState("Idle", spinClip);               // the first state is the default
//   c->AddState("Pickup", pickupClip);
//   c->AddTransition("Idle", "Pickup").If("pickup");
//   c->AddTransition("Pickup", "Idle").ExitTime();  // when the clip has played out
//
// Transitions are instant (no blending). Mistakes in the set-up (an unknown state or
// parameter, a condition that does not fit the parameter's type) throw
// std::invalid_argument naming the controller and the culprit.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  double defaultValue = 0;
};

enum class AnimatorConditionMode {
  If,        // bool true / trigger set
  IfNot,     // bool false
  Greater,   // float or int above the threshold
  Less,      // float or int below the threshold
  Equals,    // int equal to the threshold
  NotEqual,  // int not equal to the threshold
};

struct AnimatorCondition {
  int parameter = 0;  // index in the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  double threshold = 0;
};

struct AnimatorTransition {
  int destination = 0;
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition waits until the state has played that many
  // clip lengths (1 = the end); a looping state takes it each time a pass reaches it.
  bool hasExitTime = false;
  double exitTime = 1;
  // For transitions from any state: whether it may restart the state it leads to.
  bool canTransitionToSelf = true;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> motion;  // may be none: an empty state
  float speed = 1;
  std::vector<AnimatorTransition> transitions;  // checked in the order added
};

class AnimatorController;

// Adds conditions to the transition just made.
class AnimatorTransitionBuilder {
 public:
  AnimatorTransitionBuilder& If(std::string_view parameter);
  AnimatorTransitionBuilder& IfNot(std::string_view parameter);
  AnimatorTransitionBuilder& Greater(std::string_view parameter, double threshold);
  AnimatorTransitionBuilder& Less(std::string_view parameter, double threshold);
  AnimatorTransitionBuilder& Equals(std::string_view parameter, int value);
  AnimatorTransitionBuilder& NotEqual(std::string_view parameter, int value);
  AnimatorTransitionBuilder& ExitTime(double normalizedTime = 1);
  AnimatorTransitionBuilder& CanTransitionToSelf(bool allowed);

 private:
  friend class AnimatorController;
  AnimatorTransitionBuilder(AnimatorController& controller, int state, std::size_t index)
      : controller_(controller), state_(state), index_(index) {}
  AnimatorTransition& transition() const;
  AnimatorTransitionBuilder& Add(std::string_view parameter, AnimatorConditionMode mode, double threshold);

  AnimatorController& controller_;
  int state_;  // kAnyState for transitions from any state
  std::size_t index_;
};

class AnimatorController {
 public:
  static constexpr int kAnyState = -1;

  explicit AnimatorController(std::string controllerName = "") : name(std::move(controllerName)) {}

  std::string name;

  void AddParameter(std::string name, AnimatorParameterType type, double defaultValue = 0);
  // The reference is good until the next AddState (for setting `speed`).
  AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> motion = nullptr);
  // The first state added is the default until this names another.
  void SetDefaultState(std::string_view name);

  AnimatorTransitionBuilder AddTransition(std::string_view from, std::string_view to);
  // Checked before the current state's own transitions, from whichever state is playing.
  AnimatorTransitionBuilder AddAnyStateTransition(std::string_view to);

  [[nodiscard]] const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  [[nodiscard]] const std::vector<AnimatorState>& states() const { return states_; }
  [[nodiscard]] const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
  [[nodiscard]] int defaultState() const { return defaultState_; }
  // -1 when there is none of that name.
  [[nodiscard]] int FindState(std::string_view name) const;
  [[nodiscard]] int FindParameter(std::string_view name) const;

 private:
  friend class AnimatorTransitionBuilder;
  [[nodiscard]] int RequireState(std::string_view name) const;
  [[noreturn]] void Fail(const std::string& problem) const;

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> anyState_;
  int defaultState_ = -1;
};

}  // namespace platform
