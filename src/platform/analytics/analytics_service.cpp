/*
 * Simulates the analytics service's dependency check. Check posts a job to the service's worker,
 * which records the configured status and then completes the task; the default instance is given
 * out while the last recorded status is Available. The game's static calls find the service
 * through an atomic pointer, and mutex_ guards the values that callers and the worker share.
 */
#include "platform/analytics/analytics_service.h"

#include <cassert>

#include "platform/core/log.h"
#include "platform/core/worker_thread.h"

namespace platform {
namespace {

std::atomic<AnalyticsService*> current{nullptr};
// Limits the missing-service error to one line per process, whichever thread asks first; it is not
// reset when a service is created later.
std::atomic<bool> reportedMissing{false};

}  // namespace

AnalyticsService::AnalyticsService(DependencyStatus dependencyStatus)
    : nextStatus_(dependencyStatus), worker_(std::make_shared<WorkerThread>("analytics")) {
  AnalyticsService* expected = nullptr;
  // The exchange stands outside the assert because a build with NDEBUG drops the assert's
  // expression, and the registration would go with it.
  [[maybe_unused]] const bool first = current.compare_exchange_strong(expected, this);
  assert(first && "only one analytics service at a time");
}

AnalyticsService::~AnalyticsService() {
  // A continuation that is running may call back into the service: end the thread
  // while the service is whole.
  worker_->Stop();
  // Cleared after the worker has stopped, so a continuation still running there finds the service
  // through the static calls.
  current = nullptr;
}

AnalyticsService* AnalyticsService::Current() {
  return current.load();
}

AnalyticsService* AnalyticsService::Require() {
  AnalyticsService* service = current.load();
  if (!service && !reportedMissing.exchange(true)) {
    Debug::LogError(
        "analytics: no AnalyticsService exists, so the dependency check never completes; the runner "
        "creates one at start-up");
  }
  return service;
}

void AnalyticsService::SetDependencyStatus(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  nextStatus_ = status;
}

std::optional<bool> AnalyticsService::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collectionEnabled_;
}

int AnalyticsService::checkCount() const {
  std::lock_guard lock(mutex_);
  return checkCount_;
}

void AnalyticsService::Flush() {
  worker_->Flush();
}

DependencyTask AnalyticsService::Check() {
  {
    std::lock_guard lock(mutex_);
    ++checkCount_;
  }
  DependencyTask task(worker_);
  // The status is read when the check runs, as a real check finds what is there then.
  worker_->Post([this, task] {
    DependencyStatus status;
    {
      std::lock_guard lock(mutex_);
      status = nextStatus_;
      lastResult_ = status;
    }
    // Completed outside the lock and after lastResult_ is set: a continuation that asks for the
    // default instance takes mutex_ itself and must see this result.
    task.Complete(status);
  });
  return task;
}

void AnalyticsService::SetCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collectionEnabled_ = enabled;
}

AnalyticsApp* AnalyticsService::DefaultApp() {
  std::optional<DependencyStatus> last;
  {
    std::lock_guard lock(mutex_);
    last = lastResult_;
  }
  // An empty optional does not equal Available, so having no finished check is refused like a
  // failed one. The latest result decides: a later check with another status withdraws the
  // instance again.
  if (last == DependencyStatus::Available) return &app_;
  Debug::LogError("analytics: the default instance needs a dependency check that reported Available (last: " +
                  std::string(last ? ToString(*last) : "none") + ")");
  return nullptr;
}

DependencyTask AnalyticsApp::CheckAndFixDependenciesAsync() {
  if (AnalyticsService* service = AnalyticsService::Require()) return service->Check();
  // A task with no worker behind it, which nothing here completes; the caller still gets a task
  // object.
  return DependencyTask(nullptr);
}

AnalyticsApp* AnalyticsApp::DefaultInstance() {
  AnalyticsService* service = AnalyticsService::Require();
  return service ? service->DefaultApp() : nullptr;
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
  if (AnalyticsService* service = AnalyticsService::Require()) service->SetCollectionEnabled(enabled);
}

}  // namespace platform
