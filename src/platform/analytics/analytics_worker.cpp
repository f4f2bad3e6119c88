/*
 * Runs posted jobs one at a time on a thread of its own. Post queues a job under the mutex and
 * wakes Run, which takes jobs from the front and calls them with the mutex released. Stop sets a
 * flag that Run checks before it looks at the queue; the destructor calls Stop, so the thread is
 * joined before the members go away.
 */
#include "platform/analytics/analytics_worker.h"

#include <exception>
#include <future>

#include "platform/core/log.h"

namespace platform::analytics_internal {
namespace {

// Each thread has its own copy, and Run sets it on the thread it runs on; everywhere else it stays
// false.
thread_local bool onAnalyticsThread = false;

}  // namespace

bool AnalyticsWorker::OnWorkerThread() {
  return onAnalyticsThread;
}

AnalyticsWorker::AnalyticsWorker() : thread_([this] { Run(); }) {}

AnalyticsWorker::~AnalyticsWorker() {
  Stop();
}

bool AnalyticsWorker::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

void AnalyticsWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AnalyticsWorker::Flush() {
  if (OnWorkerThread()) {
    Debug::LogError("analytics: Flush from the analytics thread itself would wait forever; not waiting");
    return;
  }
  // Jobs run in order, so once this one has run every earlier one has.
  // The job alone owns the promise, so a stop that drops it also ends the wait.
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  // A stopped worker refuses the job, so there is nothing to wait for.
  if (!Post([done = std::make_shared<std::promise<void>>(std::move(done))] { done->set_value(); })) return;
  finished.wait();
}

void AnalyticsWorker::Run() {
  onAnalyticsThread = true;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Released while the job runs, so the job can itself call Post, which locks the same mutex.
    lock.unlock();
    // An exception that left the thread's function would end the program; logged here, it lets the
    // next job run.
    try {
      job();
    } catch (const std::exception& e) {
      Debug::LogException(e.what());
    } catch (...) {
      Debug::LogException("unknown exception on the analytics thread");
    }
    lock.lock();
  }
}

}  // namespace platform::analytics_internal
