#pragma once
// The simulated analytics service (no network). The runner creates one at start-up;
// the game reaches it through AnalyticsApp and Analytics. Its dependency check
// completes on the service's own thread with the status set here (Available unless
// a test says otherwise); it records whether data collection was enabled.
//
// Every operation is safe from any thread. Continuations still queued when the
// service is destroyed are dropped.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/analytics/analytics_app.h"
#include "platform/analytics/dependency_status.h"
#include "platform/analytics/dependency_task.h"

namespace platform {

class WorkerThread;

class AnalyticsService {
 public:
  explicit AnalyticsService(DependencyStatus dependencyStatus = DependencyStatus::Available);
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // The service the game's calls reach; null when none exists.
  [[nodiscard]] static AnalyticsService* Current();

  // What the next dependency checks will report.
  void SetDependencyStatus(DependencyStatus status);

  // nullopt until the game sets it.
  [[nodiscard]] std::optional<bool> collectionEnabled() const;
  [[nodiscard]] int checkCount() const;
  // Waits until every check and continuation started so far has run (tests).
  void Flush();

 private:
  friend class AnalyticsApp;
  friend class Analytics;

  // Current(), or null after logging (once) that the runner made no service.
  [[nodiscard]] static AnalyticsService* Require();

  [[nodiscard]] DependencyTask Check();
  void SetCollectionEnabled(bool enabled);
  [[nodiscard]] AnalyticsApp* DefaultApp();

  mutable std::mutex mutex_;  // guards everything below but the worker
  DependencyStatus nextStatus_;
  std::optional<DependencyStatus> lastResult_;  // of the latest completed check
  std::optional<bool> collectionEnabled_;
  int checkCount_ = 0;
  AnalyticsApp app_;
  std::shared_ptr<WorkerThread> worker_;  // shared with the checks, which may outlive the service
};

}  // namespace platform
