// The engine's timed work: routines and delayed calls by name.
#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace platform {
namespace {

void LogRoutineFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Debug::LogException(e.what());
  } catch (...) {
    Debug::LogException("unknown exception in a routine");
  }
}

}  // namespace

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  if (!owner->gameObject_->activeInHierarchy_ || owner->destroying_) {
    Debug::LogWarning("Coroutine couldn't be started because the game object '" + owner->gameObject_->name +
                      "' is inactive");
    handle.destroy();
    return 0;
  }
  const RoutineId id = nextRoutineId_++;
  ++owner->routineCount_;
  routines_.push_back({owner, handle, id});
  RunningRoutine entry = routines_.back();
  if (!Resume(entry)) {
    // Finished (or stopped) in its first step; the pass after this frame's cleans it up.
    for (RunningRoutine& r : routines_) {
      if (r.id == id && r.handle) {
        r.handle.destroy();
        r.handle = {};
      }
    }
  }
  return id;
}

// Runs one step; false when the routine has finished or failed (and it no longer
// counts as running). Stopped routines are never resumed.
bool Engine::Resume(RunningRoutine& routine) {
  routine.handle.resume();
  auto& promise = routine.handle.promise();
  if (promise.exception) LogRoutineFailure(promise.exception);
  if (!routine.handle.done() && !promise.exception) return true;
  // Finished: release its place in the owner's count unless a stop already did.
  for (RunningRoutine& r : routines_) {
    if (r.id == routine.id && r.owner) {
      if (Component* owner = r.owner.get()) --owner->routineCount_;
      r.owner.reset();
    }
  }
  return false;
}

void Engine::RunRoutines() {
  const double time = Time::time_;
  const double realtime = Time::realtimeSinceStartup();
  const int frame = Time::frameCount_;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RunningRoutine entry = routines_[i];  // a copy: resuming may grow the list
    if (!entry.handle || !entry.owner) continue;
    Component* owner = entry.owner.get();
    if (!owner || !owner->gameObject_->activeInHierarchy_) continue;  // stopped by its deactivation
    if (!entry.handle.promise().Due(time, realtime, frame)) continue;
    if (!Resume(entry)) {
      routines_[i].handle.destroy();
      routines_[i].handle = {};
    }
  }
  // Drop finished and stopped routines; none is executing now.
  std::erase_if(routines_, [](RunningRoutine& r) {
    if (r.owner && r.handle) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
}

void Engine::StopRoutine(Component* owner, RoutineId id) {
  for (RunningRoutine& r : routines_) {
    if (r.id != id || r.owner.get() != owner) continue;
    --owner->routineCount_;
    r.owner.reset();  // the frame is freed by the next pass, never while it runs
  }
}

void Engine::StopRoutines(Component* owner) {
  if (owner->routineCount_ == 0) return;
  for (RunningRoutine& r : routines_) {
    if (r.owner.get() == owner) r.owner.reset();
  }
  owner->routineCount_ = 0;
}

void Engine::AddDelayedCall(Component* target, std::string operation, float delay, float repeat) {
  delayedCalls_.push_back(
      {target, std::move(operation), Time::time_ + std::max(0.0f, delay), repeat, nextCallOrder_++});
}

void Engine::CancelDelayedCalls(const Component* target, const std::string* operation) {
  std::erase_if(delayedCalls_, [&](const DelayedCall& call) {
    return call.target.get() == target && (!operation || call.operation == *operation);
  });
}

bool Engine::HasDelayedCall(const Component* target, const std::string* operation) const {
  return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& call) {
    return call.target.get() == target && (!operation || call.operation == *operation);
  });
}

void Engine::RunDelayedCalls() {
  // Each call runs at most once per frame, earliest due first, then in the order made.
  const std::uint64_t passEnd = nextCallOrder_;
  for (;;) {
    auto due = delayedCalls_.end();
    for (auto it = delayedCalls_.begin(); it != delayedCalls_.end(); ++it) {
      if (it->order >= passEnd || it->due > Time::time_) continue;
      if (due == delayedCalls_.end() || it->due < due->due || (it->due == due->due && it->order < due->order)) {
        due = it;
      }
    }
    if (due == delayedCalls_.end()) return;
    DelayedCall call = *due;
    if (call.repeat > 0) {
      due->due += call.repeat;
      due->order = nextCallOrder_++;
    } else {
      delayedCalls_.erase(due);
    }
    if (Component* target = call.target.get()) {
      try {
        target->CallOperation(call.operation);
      } catch (const std::exception& e) {
        Debug::LogException(e.what());
      }
    } else {
      CancelDelayedCalls(nullptr, nullptr);  // drop every call whose target is gone
    }
  }
}

}  // namespace platform
