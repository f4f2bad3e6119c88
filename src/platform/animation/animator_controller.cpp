/*
 * Assembles the state graph by name and stores it by index. States and parameters go in first,
 * because a transition or condition looks its names up at once and throws when one is missing.
 * Adding a transition appends an entry without conditions and returns a builder, whose chained
 * calls then edit that stored entry. Duplicate names are refused on adding, since the lookups
 * return the first match.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

void AnimatorController::Fail(const std::string& problem) const {
  throw std::invalid_argument("AnimatorController '" + name + "': " + problem);
}

void AnimatorController::AddParameter(std::string parameterName, AnimatorParameterType type, double defaultValue) {
  if (FindParameter(parameterName) >= 0) Fail("parameter '" + parameterName + "' is defined twice");
  // Triggers always start cleared.
  if (type == AnimatorParameterType::Trigger) defaultValue = 0;
  // A bool is kept as exactly 0 or 1, so a default of 5 becomes 1; floats and ints are stored as
  // given.
  if (type == AnimatorParameterType::Bool) defaultValue = defaultValue != 0 ? 1 : 0;
  parameters_.push_back({std::move(parameterName), type, defaultValue});
}

AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> motion) {
  if (FindState(stateName) >= 0) Fail("state '" + stateName + "' is defined twice");
  states_.push_back({std::move(stateName), std::move(motion), 1, {}});
  // Only the first state finds a negative default here, and it sits at index 0. Later additions
  // leave the default alone.
  if (defaultState_ < 0) defaultState_ = 0;
  return states_.back();
}

void AnimatorController::SetDefaultState(std::string_view stateName) {
  defaultState_ = RequireState(stateName);
}

AnimatorTransitionBuilder AnimatorController::AddTransition(std::string_view from, std::string_view to) {
  // Both names are resolved before anything is appended, so an unknown one throws and leaves the
  // transition list as it was.
  const int source = RequireState(from);
  const int destination = RequireState(to);
  auto& list = states_[static_cast<std::size_t>(source)].transitions;
  list.push_back({});
  list.back().destination = destination;
  // The builder gets a position instead of a reference, because later additions can reallocate the
  // vectors. The third transition out of a state gets index 2.
  return {*this, source, list.size() - 1};
}

AnimatorTransitionBuilder AnimatorController::AddAnyStateTransition(std::string_view to) {
  const int destination = RequireState(to);
  anyState_.push_back({});
  anyState_.back().destination = destination;
  // kAnyState is -1, which no real state index can equal, so it marks the shared list.
  return {*this, kAnyState, anyState_.size() - 1};
}

int AnimatorController::FindState(std::string_view stateName) const {
  auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimatorState& s) { return s.name == stateName; });
  return it == states_.end() ? -1 : static_cast<int>(it - states_.begin());
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  auto it = std::find_if(parameters_.begin(), parameters_.end(),
                         [&](const AnimatorParameter& p) { return p.name == parameterName; });
  return it == parameters_.end() ? -1 : static_cast<int>(it - parameters_.begin());
}

int AnimatorController::RequireState(std::string_view stateName) const {
  const int index = FindState(stateName);
  if (index < 0) Fail("no state named '" + std::string(stateName) + "' (add it with AddState first)");
  return index;
}

// ---- Transition builder ------------------------------------------------------

AnimatorTransition& AnimatorTransitionBuilder::transition() const {
  // The entry is looked up afresh on each call, so a builder still works after more states or
  // transitions were added. It refers to the controller without owning it, so the controller must
  // outlive it.
  if (state_ == AnimatorController::kAnyState) return controller_.anyState_[index_];
  return controller_.states_[static_cast<std::size_t>(state_)].transitions[index_];
}

// Every condition method ends here. The name becomes an index and the mode is checked against the
// parameter's type before anything is appended, so a refused condition is not stored. NotEqual
// with value 3 on the int parameter at index 2 stores {2, NotEqual, 3}.
AnimatorTransitionBuilder& AnimatorTransitionBuilder::Add(std::string_view parameter, AnimatorConditionMode mode,
                                                          double threshold) {
  const int index = controller_.FindParameter(parameter);
  if (index < 0)
    controller_.Fail("no parameter named '" + std::string(parameter) + "' (add it with AddParameter first)");
  const AnimatorParameterType type = controller_.parameters_[static_cast<std::size_t>(index)].type;
  const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  bool fits = false;
  switch (mode) {
    case AnimatorConditionMode::If: fits = flag; break;
    // A trigger can be tested for being set, but not for being clear.
    case AnimatorConditionMode::IfNot: fits = type == AnimatorParameterType::Bool; break;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less: fits = !flag; break;
    case AnimatorConditionMode::Equals:
    // Floats are refused here and have to be compared with Greater or Less.
    case AnimatorConditionMode::NotEqual: fits = type == AnimatorParameterType::Int; break;
  }
  if (!fits) controller_.Fail("the condition on '" + std::string(parameter) + "' does not fit its type");
  transition().conditions.push_back({index, mode, threshold});
  return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::If(std::string_view parameter) {
  return Add(parameter, AnimatorConditionMode::If, 0);
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::IfNot(std::string_view parameter) {
  return Add(parameter, AnimatorConditionMode::IfNot, 0);
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::Greater(std::string_view parameter, double threshold) {
  return Add(parameter, AnimatorConditionMode::Greater, threshold);
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::Less(std::string_view parameter, double threshold) {
  return Add(parameter, AnimatorConditionMode::Less, threshold);
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::Equals(std::string_view parameter, int value) {
  return Add(parameter, AnimatorConditionMode::Equals, value);
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::NotEqual(std::string_view parameter, int value) {
  return Add(parameter, AnimatorConditionMode::NotEqual, value);
}

// Sets the exit time beside any conditions already added, which stay in place. A negative time is
// raised to 0, so -0.5 is stored as 0.
AnimatorTransitionBuilder& AnimatorTransitionBuilder::ExitTime(double normalizedTime) {
  transition().hasExitTime = true;
  transition().exitTime = std::max(normalizedTime, 0.0);
  return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::CanTransitionToSelf(bool allowed) {
  transition().canTransitionToSelf = allowed;
  return *this;
}

}  // namespace platform
