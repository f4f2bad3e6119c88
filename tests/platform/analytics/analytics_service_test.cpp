// The simulated analytics service: the dependency check, its continuations and the
// records the game leaves.
#include "platform/analytics/analytics_service.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"

using platform::AnalyticsApp;
using platform::DependencyStatus;
using platform::DependencyTask;

namespace {

// What the continuations saw, written on the analytics thread and read after Flush.
struct Seen {
  std::mutex mutex;
  std::vector<DependencyStatus> statuses;
  std::vector<std::thread::id> threads;
  void Add(const DependencyTask& task) {
    std::lock_guard lock(mutex);
    // A task without a result yet would be stored as UnavailableOther. No test here expects that
    // status, so a continuation that ran too early shows up as a mismatch.
    statuses.push_back(task.Result().value_or(DependencyStatus::UnavailableOther));
    threads.push_back(std::this_thread::get_id());
  }
};

// Error lines, including those logged on other threads.
class ErrorLines {
 public:
  // This thread is bound as the main one, and lines logged on other threads wait until
  // DeliverPending is called here. The listener captures this, so the object must stay where it is
  // until the destructor removes the listener.
  ErrorLines() {
    platform::Debug::BindMainThread();
    platform::Debug::SetForceEnabled(true);
    platform::Debug::SetEchoToStderr(false);
    id_ = platform::Debug::AddListener([this](const std::string& message, const std::string&, platform::LogType type) {
      if (type == platform::LogType::Error || type == platform::LogType::Exception) lines.push_back(message);
    });
  }
  ~ErrorLines() {
    platform::Debug::RemoveListener(id_);
    platform::Debug::SetEchoToStderr(true);
  }
  // Delivers what other threads have logged before returning the list. Nothing is cleared, so a
  // second call returns the earlier lines too.
  std::vector<std::string>& Collect() {
    platform::Debug::DeliverPending();
    return lines;
  }

 private:
  std::vector<std::string> lines;
  int id_ = 0;
};

}  // namespace

TEST(AnalyticsService, TheCheckCompletesOnTheServiceThreadWithTheStatusSet) {
  for (const DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
    SCOPED_TRACE(std::string(platform::ToString(status)));
    // Declared before the service so that it is destroyed after it; the continuations write into
    // it from the service's thread.
    Seen seen;
    platform::AnalyticsService service(status);

    // The call is static and finds the service by itself, so the service has to exist first.
    const DependencyTask task = AnalyticsApp::CheckAndFixDependenciesAsync();
    task.ContinueWith([&](const DependencyTask& t) { seen.Add(t); });
    service.Flush();
    task.ContinueWith([&](const DependencyTask& t) { seen.Add(t); });  // after completion: still that thread
    service.Flush();

    EXPECT_EQ(task.Result(), status);
    EXPECT_EQ(seen.statuses, (std::vector<DependencyStatus>{status, status}));
    ASSERT_EQ(seen.threads.size(), 2u);
    EXPECT_NE(seen.threads[0], std::this_thread::get_id());
    EXPECT_EQ(seen.threads[0], seen.threads[1]);
    // The second continuation reused the finished result; adding it did not start another check.
    EXPECT_EQ(service.checkCount(), 1);
  }
}

TEST(AnalyticsService, TheGamesStartUpEnablesCollectionAndGetsTheAppOnlyWhenAvailable) {
  for (const DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableUpdating}) {
    SCOPED_TRACE(std::string(platform::ToString(status)));
    ErrorLines errors;
    platform::AnalyticsService service;
    service.SetDependencyStatus(status);
    // Guards app, which the continuation writes on the service thread and the test reads on its
    // own.
    std::mutex mutex;
    AnalyticsApp* app = nullptr;
    // An empty optional means that collection was never set, which is different from having been
    // switched off.
    EXPECT_EQ(service.collectionEnabled(), std::nullopt);

    AnalyticsApp::CheckAndFixDependenciesAsync().ContinueWith([&](const DependencyTask& task) {
      // This comes before the status test, so collection is recorded as enabled in the unavailable
      // case as well.
      platform::Analytics::SetAnalyticsCollectionEnabled(true);
      if (task.Result() != DependencyStatus::Available) return;
      std::lock_guard lock(mutex);
      app = AnalyticsApp::DefaultInstance();
    });
    service.Flush();

    EXPECT_EQ(service.collectionEnabled(), true);
    // Flush has already let the continuation finish; the lock covers the reads of app that follow.
    std::lock_guard lock(mutex);
    if (status == DependencyStatus::Available) {
      ASSERT_NE(app, nullptr);
      EXPECT_EQ(app->name(), "[DEFAULT]");
    } else {
      EXPECT_EQ(app, nullptr);
      EXPECT_EQ(AnalyticsApp::DefaultInstance(), nullptr);  // the service is not usable
      ASSERT_EQ(errors.Collect().size(), 1u);
      EXPECT_NE(errors.Collect()[0].find("UnavailableUpdating"), std::string::npos);
    }
  }
}

TEST(AnalyticsService, AThrowingContinuationDoesNotStopTheOthers) {
  ErrorLines errors;
  platform::AnalyticsService service;
  Seen seen;
  const DependencyTask task = AnalyticsApp::CheckAndFixDependenciesAsync();
  // Added first, so that the failure comes before the continuation that must still run.
  task.ContinueWith([](const DependencyTask&) { throw std::runtime_error("broken continuation"); });
  task.ContinueWith([&](const DependencyTask& t) { seen.Add(t); });
  service.Flush();

  EXPECT_EQ(seen.statuses.size(), 1u);
  // The exception ends up in the log as an error whose text is exactly its what() string, and
  // Flush still returns.
  EXPECT_EQ(errors.Collect(), (std::vector<std::string>{"broken continuation"}));
}

TEST(AnalyticsWithoutService, CallsDoNothingAndSayWhyOnce) {
  ErrorLines errors;
  const DependencyTask task = AnalyticsApp::CheckAndFixDependenciesAsync();
  // The continuation fails the test if it ever runs. Without a service there is nothing to flush,
  // and the task simply stays incomplete.
  task.ContinueWith([](const DependencyTask&) { FAIL() << "no service, no completion"; });
  platform::Analytics::SetAnalyticsCollectionEnabled(true);
  EXPECT_EQ(AnalyticsApp::DefaultInstance(), nullptr);

  EXPECT_FALSE(task.IsCompleted());
  // Several calls were made without a service, yet only one line is logged, so a game that keeps
  // calling does not flood the log.
  ASSERT_EQ(errors.Collect().size(), 1u);
  EXPECT_NE(errors.Collect()[0].find("no AnalyticsService"), std::string::npos);
}
