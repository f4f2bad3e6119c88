/*
 * Runs a state machine whose states play clips and whose transitions depend on parameters.
 * SetController fills values_ with one number per parameter and enters the default state; the Set
 * and Get methods reach those numbers through Parameter. Advance moves the playhead, asks
 * FindTransition whether to leave the state, enters the new one if so and poses the object. A
 * parameter has the same index in the controller and in values_, so the two must be replaced
 * together.
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// Slack for rounding when ExitTimeReached compares normalized times.
constexpr double kEpsilon = 1e-6;

// What a state without a clip plays: it ends as soon as it has been entered.
const std::shared_ptr<const AnimationClip>& EmptyClip() {
  static const auto empty = std::make_shared<const AnimationClip>("");
  return empty;
}

std::string_view TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

// Starts afresh: earlier parameter values are lost, set triggers included. With null, or a
// controller without a default state, state_ stays -1 and Advance does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  state_ = -1;
  playhead_.Clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
  if (controller_->defaultState() >= 0) EnterState(controller_->defaultState());
}

// Leaves the parameters alone, so their values carry over from state to state.
void Animator::EnterState(int state) {
  state_ = state;
  const auto& motion = controller_->states()[static_cast<std::size_t>(state)].motion;
  playhead_.Start(motion ? motion : EmptyClip());
}

void Animator::Advance(double dt) {
  if (!controller_ || state_ < 0) return;
  const std::shared_ptr<const AnimatorController> controller = controller_;  // events may replace it
  const Ref<Animator> self(this);
  const auto goOn = [self] { return self && self->isActiveAndEnabled() && !self->gameObject()->destroyPending(); };
  // Refers into the controller; the local copy above keeps it valid while events run.
  const AnimatorState& state = controller->states()[static_cast<std::size_t>(state_)];
  // Taken before the playhead moves, so that ExitTimeReached gets both ends of the stretch played
  // in this step.
  const double before = playhead_.normalizedTime();
  if (!playhead_.Advance(dt * speed * state.speed, *gameObject(), goOn)) return;
  if (const AnimatorTransition* transition = FindTransition(before, playhead_.normalizedTime())) {
    // A trigger is used up only by a transition that is taken and names it in a condition. Bools
    // and numbers stay as they were set.
    for (const AnimatorCondition& c : transition->conditions) {
      const auto index = static_cast<std::size_t>(c.parameter);
      if (controller->parameters()[index].type == AnimatorParameterType::Trigger) values_[index] = 0;
    }
    EnterState(transition->destination);
    // The new state begins with a step of zero: time left over from the old one is not carried on.
    // No second search follows, so one call takes at most one transition.
    if (!playhead_.Advance(0, *gameObject(), goOn)) return;
  }
  // After a transition this writes the new state's pose; the old state's pose for this step is
  // never applied.
  playhead_.Apply(*gameObject());
}

// The first match wins: any-state transitions come before the state's own, and within each list
// the order decides.
const AnimatorTransition* Animator::FindTransition(double fromTime, double toTime) const {
  for (const AnimatorTransition& t : controller_->anyStateTransitions()) {
    // Without this, a transition whose bool stays true would restart its own destination on every
    // step.
    if (t.destination == state_ && !t.canTransitionToSelf) continue;
    if (ExitTimeReached(t, fromTime, toTime) && ConditionsHold(t)) return &t;
  }
  for (const AnimatorTransition& t : controller_->states()[static_cast<std::size_t>(state_)].transitions) {
    if (ExitTimeReached(t, fromTime, toTime) && ConditionsHold(t)) return &t;
  }
  return nullptr;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, double fromTime, double toTime) const {
  if (!transition.hasExitTime) return true;
  const double exit = transition.exitTime;
  // With an exit time of 0.75, a step from 0.6 to 0.8 gives floors -1 and 0: reached. From 0.8 to
  // 0.9 both are 0: not reached. From 1.7 to 1.8 they are 0 and 1: reached again. If the
  // conditions fail on such a step, the transition has to wait for the next pass.
  if (playhead_.loops()) {
    // Each pass that reaches the exit time offers the transition once.
    return std::floor(fromTime - exit + kEpsilon) < std::floor(toTime - exit + kEpsilon);
  }
  // Stays true once the exit time is past, so a condition that is met later still lets the state
  // go.
  return toTime + kEpsilon >= exit;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  // Every condition must hold, and an empty list counts as holding: without an exit time, such a
  // transition is taken on the next step.
  for (const AnimatorCondition& c : transition.conditions) {
    const double value = values_[static_cast<std::size_t>(c.parameter)];
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = value != 0; break;
      case AnimatorConditionMode::IfNot: holds = value == 0; break;
      case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
      case AnimatorConditionMode::Less: holds = value < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = value == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = value != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

// ---- Parameters ----------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool reading) const {
  // Shared lookup for Set and Get. It checks the controller, the name and the type in that order,
  // and each failure logs a warning and gives -1.
  const std::string where = "Animator on '" + gameObject()->name + "': ";
  if (!controller_) {
    Debug::LogWarning(where + "no controller, so no parameter '" + std::string(name) + "'");
    return -1;
  }
  const int index = controller_->FindParameter(name);
  if (index < 0) {
    Debug::LogWarning(where + "controller '" + controller_->name + "' has no parameter '" + std::string(name) + "'");
    return -1;
  }
  const AnimatorParameterType actual = controller_->parameters()[static_cast<std::size_t>(index)].type;
  // GetBool may read a trigger, for instance to see whether it is still pending, but SetBool on
  // one is refused.
  const bool readsTrigger = reading && type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger;
  if (actual != type && !readsTrigger) {
    Debug::LogWarning(where + "parameter '" + std::string(name) + "' is a " + std::string(TypeName(actual)) +
                      ", not a " + std::string(TypeName(type)));
    return -1;
  }
  return index;
}

// After a failed lookup nothing is stored, and Get answers 0, which GetBool turns into false.
void Animator::Set(std::string_view name, AnimatorParameterType type, double value) {
  const int index = Parameter(name, type, false);
  if (index >= 0) values_[static_cast<std::size_t>(index)] = value;
}

double Animator::Get(std::string_view name, AnimatorParameterType type) const {
  const int index = Parameter(name, type, true);
  return index >= 0 ? values_[static_cast<std::size_t>(index)] : 0;
}

// The value stays 1 until a transition uses it, ResetTrigger clears it or the controller is set
// again, so a trigger set early waits for its transition.
void Animator::SetTrigger(std::string_view name) {
  Set(name, AnimatorParameterType::Trigger, 1);
}
void Animator::ResetTrigger(std::string_view name) {
  Set(name, AnimatorParameterType::Trigger, 0);
}
void Animator::SetBool(std::string_view name, bool value) {
  Set(name, AnimatorParameterType::Bool, value ? 1 : 0);
}
bool Animator::GetBool(std::string_view name) const {
  return Get(name, AnimatorParameterType::Bool) != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  Set(name, AnimatorParameterType::Float, value);
}
float Animator::GetFloat(std::string_view name) const {
  return static_cast<float>(Get(name, AnimatorParameterType::Float));
}
void Animator::SetInteger(std::string_view name, int value) {
  Set(name, AnimatorParameterType::Int, value);
}
int Animator::GetInteger(std::string_view name) const {
  return static_cast<int>(Get(name, AnimatorParameterType::Int));
}

std::string Animator::GetCurrentAnimatorClipName(int layer) const {
  if (layer != 0 || !playhead_.clip()) return "";
  return playhead_.clip()->name;
}

std::string_view Animator::currentStateName() const {
  // state_ is -1 while no state has been entered, so it must be checked before it serves as an
  // index.
  if (!controller_ || state_ < 0) return "";
  return controller_->states()[static_cast<std::size_t>(state_)].name;
}

}  // namespace platform
