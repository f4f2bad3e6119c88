/*
 * Keeps the result of a check together with the callbacks waiting for it. ContinueWith queues a
 * callback while there is no result and posts it to the worker afterwards; Complete stores the
 * result and runs the queued ones. One mutex covers both fields, so a callback takes exactly one
 * of the two paths and cannot slip between them.
 */
#include "platform/analytics/dependency_task.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/worker_thread.h"

namespace platform {

DependencyTask::DependencyTask(std::shared_ptr<WorkerThread> worker) : state_(std::make_shared<State>()) {
  state_->worker = std::move(worker);
}

bool DependencyTask::IsCompleted() const {
  return Result().has_value();
}

std::optional<DependencyStatus> DependencyTask::Result() const {
  std::lock_guard lock(state_->mutex);
  return state_->result;
}

void DependencyTask::ContinueWith(Continuation continuation) const {
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->result) {
      state_->continuations.push_back(std::move(continuation));
      return;
    }
  }
  // The captured copy of the task keeps the shared state alive for as long as the job exists.
  state_->worker->Post([task = *this, continuation = std::move(continuation)] { continuation(task); });
}

void DependencyTask::Complete(DependencyStatus status) const {
  std::vector<Continuation> continuations;
  {
    std::lock_guard lock(state_->mutex);
    state_->result = status;
    // Taken out under the lock but called after it is released: a continuation may call Result or
    // ContinueWith, which lock the same mutex.
    continuations.swap(state_->continuations);
  }
  // Each continuation runs even if an earlier one throws.
  for (const Continuation& continuation : continuations) {
    try {
      continuation(*this);
    } catch (const std::exception& e) {
      Debug::LogException(e.what());
    } catch (...) {
      Debug::LogException("unknown exception in an analytics continuation");
    }
  }
}

}  // namespace platform
