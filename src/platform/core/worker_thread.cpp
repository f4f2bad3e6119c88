#include "platform/core/worker_thread.h"

#include <exception>

#include "platform/core/log.h"

namespace platform {
namespace {

// The worker whose thread this is; null on every other thread. Compared, never
// followed, so asking a worker that another thread is stopping is safe.
thread_local const WorkerThread* runningWorker = nullptr;

}  // namespace

WorkerThread::WorkerThread(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

WorkerThread::~WorkerThread() {
  Stop();
}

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
  wake_.notify_one();
  return true;
}

void WorkerThread::Flush() {
  if (OnWorkerThread()) {
    Debug::LogError("Flush on the " + name_ + " thread itself would wait forever; not waiting");
    return;
  }
  std::unique_lock lock(mutex_);
  const std::uint64_t target = posted_;
  done_.wait(lock, [&] { return finished_ >= target || stopping_; });
}

void WorkerThread::Stop() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);  // destroyed below, outside the lock: their captures may post
  }
  wake_.notify_all();
  done_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::Run() {
  runningWorker = this;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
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
    ++finished_;
    done_.notify_all();
  }
}

}  // namespace platform
