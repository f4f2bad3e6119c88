#pragma once
// A thread of its own that runs posted jobs one at a time, in the order they were
// posted, off the frame loop (the ads SDK's callbacks, the analytics service's
// checks). A job that throws is logged and the worker goes on with the next. In a
// browser page, which has one thread, the jobs run on it between frames instead.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class WorkerThread {
 public:
  // Log lines call it "the <name> thread".
  explicit WorkerThread(std::string name);
  ~WorkerThread();  // stops
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Any thread; false once stopped (the job is dropped).
  bool Post(std::function<void()> job);
  // Any thread but the worker: waits until every job posted before the call has run,
  // or the worker stopped. On the worker it would wait for itself: it logs an error
  // and returns at once.
  void Flush();
  // Lets the running job finish, drops the jobs not yet run and joins the thread.
  // Idempotent. Not from a job (the thread cannot join itself).
  void Stop();
  [[nodiscard]] bool OnWorkerThread() const;

 private:
  void Run();
  // Tells the worker a job is waiting.
  void Wake();
  // Runs the oldest job, unlocking `lock` around it; false when there is none.
  bool RunNextJob(std::unique_lock<std::mutex>& lock);

  const std::string name_;
  std::mutex mutex_;              // guards everything below but the thread
  std::condition_variable wake_;  // a job was posted, or stopping
  std::condition_variable done_;  // a job finished, or stopping
  std::deque<std::function<void()>> jobs_;
  std::uint64_t posted_ = 0;
  std::uint64_t finished_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace platform

namespace platform {

// False in a browser page: it has one thread, and a WorkerThread's jobs run on it.
#ifdef __EMSCRIPTEN__
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace platform
