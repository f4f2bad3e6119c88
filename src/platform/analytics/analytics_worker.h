#pragma once
// The analytics service's own thread: dependency checks and their continuations run
// here, one at a time, in the order they were posted. Jobs still queued when it
// stops are dropped.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::analytics_internal {

class AnalyticsWorker {
 public:
  AnalyticsWorker();
  ~AnalyticsWorker();
  AnalyticsWorker(const AnalyticsWorker&) = delete;
  AnalyticsWorker& operator=(const AnalyticsWorker&) = delete;

  // Any thread; false once stopped (the job is dropped).
  bool Post(std::function<void()> job);
  // Finishes the job that is running, drops the rest and joins the thread.
  void Stop();
  // Waits until every job posted so far has run. Not on the worker itself.
  void Flush();
  [[nodiscard]] static bool OnWorkerThread();

 private:
  void Run();

  std::mutex mutex_;  // guards the queue and the flag
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace platform::analytics_internal
