/*
 * Forwards a component's requests to the current engine, which holds the delayed calls and
 * routines and decides when callbacks run. Operations are looked up by name in the table of the
 * component's class; the base class has an empty one.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {

// Entries are searched in order, so the first of two equal names wins. The pointer is into the
// table and lasts no longer than it.
const OperationTable::Operation* OperationTable::Find(std::string_view name) const {
  for (const auto& [key, op] : entries_) {
    if (key == name) return &op;
  }
  return nullptr;
}

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // The flag is set first because Sync compares it with what was last notified. On an inactive
  // object no callback runs now.
  Engine::Current().Sync(this);
}

const OperationTable& Component::Operations() const {
  static const OperationTable none;
  return none;
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
  // A repeat of 0 makes the call happen once.
  Engine::Current().AddDelayedCall(this, std::string(operation), delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
  Engine::Current().AddDelayedCall(this, std::string(operation), delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() {
  // Null stands for calls of any operation; the overload below passes a name instead.
  Engine::Current().CancelDelayedCalls(this, nullptr);
}

void Component::CancelInvoke(std::string_view operation) {
  const std::string name(operation);
  Engine::Current().CancelDelayedCalls(this, &name);
}

bool Component::IsInvoking() const {
  return Engine::Current().HasDelayedCall(this, nullptr);
}

bool Component::IsInvoking(std::string_view operation) const {
  const std::string name(operation);
  return Engine::Current().HasDelayedCall(this, &name);
}

bool Component::CallOperation(std::string_view operation) {
  if (const auto* op = Operations().Find(operation)) {
    (*op)(*this);
    return true;
  }
  Debug::LogError("Trying to call " + std::string(operation) + " on '" + gameObject_->name +
                  "', which has no operation of that name");
  return false;
}

RoutineId Component::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  Engine::Current().StopRoutine(this, id);
}

void Component::StopAllCoroutines() {
  Engine::Current().StopRoutines(this);
}

}  // namespace platform
