/*
 * Runs posted jobs one at a time on a thread of its own, taking them from the queue under the
 * lock. Accepted jobs raise posted_ and finished ones raise finished_, so a waiter notes a posted_
 * count and sleeps until finished_ reaches it. Stopping clears the queue and wakes both the loop
 * and the waiters.
 */
#include "platform/adsdk/ad_worker.h"

#include <exception>

#include "platform/adsdk/ad_object.h"
#include "platform/core/log.h"

namespace platform::ads_internal {
namespace {

thread_local bool onSdkThread = false;

}  // namespace

bool OnSdkThread() {
  return onSdkThread;
}

AdWorker::AdWorker() : thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
  Stop();
}

void AdWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  done_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AdWorker::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    ++posted_;
  }
  wake_.notify_one();
}

void AdWorker::PostAndWait(std::function<void()> job) {
  std::uint64_t sequence = 0;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    sequence = ++posted_;
  }
  wake_.notify_one();
  WaitFor(sequence);
}

void AdWorker::Flush() {
  std::uint64_t sequence = 0;
  {
    std::lock_guard lock(mutex_);
    sequence = posted_;
  }
  WaitFor(sequence);
}

void AdWorker::WaitFor(std::uint64_t sequence) {
  if (OnSdkThread()) {
    Debug::LogError("ads: waiting for the SDK thread from the SDK thread itself; not waiting");
    return;
  }
  std::unique_lock lock(mutex_);
  // Dropped jobs are not counted as finished, so stopping_ must end the wait too: with finished_
  // at 3 and the queue cleared, a waiter for 5 would sleep forever.
  done_.wait(lock, [&] { return finished_ >= sequence || stopping_; });
}

void AdWorker::Run() {
  onSdkThread = true;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) break;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // The job runs unlocked because it may post further jobs, and mutex_ is not recursive.
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      Debug::LogException(e.what());
    } catch (...) {
      Debug::LogException("unknown exception on the ads SDK thread");
    }
    lock.lock();
    // Reached after a throw as well, or whoever waits for that job would hang.
    ++finished_;
    done_.notify_all();
  }
  done_.notify_all();
}

}  // namespace platform::ads_internal
