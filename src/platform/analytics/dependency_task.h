#pragma once
// The running dependency check: a handle that tells when it is done and with what,
// and runs continuations on the analytics thread once it is. Copies share one check.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/analytics/dependency_status.h"

namespace platform {

class WorkerThread;

class DependencyTask {
 public:
  using Continuation = std::function<void(const DependencyTask& task)>;

  [[nodiscard]] bool IsCompleted() const;
  // The status once the check has completed; nullopt before (always set in a continuation).
  [[nodiscard]] std::optional<DependencyStatus> Result() const;
  // Runs `continuation` on the analytics thread when the check completes (soon after
  // on that thread if it already has), never on the caller's thread.
  void ContinueWith(Continuation continuation) const;

 private:
  friend class AnalyticsService;
  friend class AnalyticsApp;  // hands out a check that never completes when there is no service

  struct State {
    std::mutex mutex;  // guards result and continuations
    std::optional<DependencyStatus> result;
    std::vector<Continuation> continuations;
    std::shared_ptr<WorkerThread> worker;  // null: no service, never completes
  };

  explicit DependencyTask(std::shared_ptr<WorkerThread> worker);
  // On the analytics thread: records the status and runs the continuations.
  void Complete(DependencyStatus status) const;

  std::shared_ptr<State> state_;
};

}  // namespace platform
