/*
 * The queue shared by the ways of running a worker. Post appends under the mutex and wakes the
 * worker, RunNextJob takes the oldest job and runs it unlocked, and Stop closes the queue. The
 * posted_ and finished_ counters let Flush tell when earlier jobs are through.
 */
#include "platform/core/worker_thread.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/worker_thread_running.h"

namespace platform {

thread_local const WorkerThread* runningWorker = nullptr;

bool WorkerThread::OnWorkerThread() const {
  return runningWorker == this;
}

bool WorkerThread::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    jobs_.push_back(std::move(job));
    ++posted_;
  }
  Wake();
  return true;
}

void WorkerThread::Stop() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);  // destroyed below, outside the lock: their captures may post
  }
  wake_.notify_all();
  // Flush waits on done_ and also ends on stopping_, so it must be woken as well.
  done_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool WorkerThread::RunNextJob(std::unique_lock<std::mutex>& lock) {
  if (stopping_ || jobs_.empty()) return false;
  std::function<void()> job = std::move(jobs_.front());
  jobs_.pop_front();
  // Unlocked so the job itself can call Post, which takes the same mutex.
  lock.unlock();
  try {
    job();
  } catch (const std::exception& e) {
    Debug::LogException(e.what());
  } catch (...) {
    Debug::LogException("unknown exception on the " + name_ + " thread");
  }
  job = nullptr;  // its captures go before the lock is taken again
  lock.lock();
  // Counted even if the job threw; otherwise Flush would keep waiting for it.
  ++finished_;
  done_.notify_all();
  return true;
}

}  // namespace platform
