#pragma once
// The SDK's own thread. Every ad event and the start-up callback run here, one at a
// time and in the order they were posted, as a phone's ads SDK calls back off the
// frame loop. Jobs still queued when the worker is destroyed are dropped.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::ads_internal {

class AdWorker {
 public:
  AdWorker();
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Any thread. Dropped once stopped.
  void Post(std::function<void()> job);
  // Posts and waits until the job has run. Not on the SDK thread (it would wait for itself).
  void PostAndWait(std::function<void()> job);
  // Waits until every job posted so far has run. Returns at once on the SDK thread.
  void Flush();
  // Finishes the job that is running, drops the rest and joins the thread.
  void Stop();

 private:
  void Run();
  void WaitFor(std::uint64_t sequence);

  std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::function<void()>> jobs_;
  std::uint64_t posted_ = 0;
  std::uint64_t finished_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace platform::ads_internal
