#pragma once
// What the game calls on the analytics service.
#include <string>

#include "platform/analytics/dependency_task.h"

namespace platform {

// The service's application instance.
class AnalyticsApp {
 public:
  // Checks (and would repair) what the service needs; completes on the analytics thread.
  [[nodiscard]] static DependencyTask CheckAndFixDependenciesAsync();
  // The default instance; null (with an error line) unless a check has completed
  // with Available, since the service cannot be used otherwise.
  [[nodiscard]] static AnalyticsApp* DefaultInstance();

  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  friend class AnalyticsService;
  AnalyticsApp() = default;

  std::string name_ = "[DEFAULT]";
};

class Analytics {
 public:
  static void SetAnalyticsCollectionEnabled(bool enabled);
};

}  // namespace platform
