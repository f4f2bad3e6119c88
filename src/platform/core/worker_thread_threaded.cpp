/*
 * Runs a worker on its own thread: the constructor starts Run, which sleeps until a job or a stop
 * arrives, while Flush blocks its caller on the finished count.
 */
#include "platform/core/log.h"
#include "platform/core/worker_thread.h"
#include "platform/core/worker_thread_running.h"

namespace platform {

WorkerThread::WorkerThread(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

WorkerThread::~WorkerThread() {
  Stop();
}

void WorkerThread::Wake() {
  wake_.notify_one();
}

void WorkerThread::Flush() {
  if (OnWorkerThread()) {
    Debug::LogError("Flush on the " + name_ + " thread itself would wait forever; not waiting");
    return;
  }
  std::unique_lock lock(mutex_);
  // With 5 jobs posted it waits for finished_ to reach 5; jobs posted later do not prolong the
  // wait.
  const std::uint64_t target = posted_;
  done_.wait(lock, [&] { return finished_ >= target || stopping_; });
}

void WorkerThread::Run() {
  runningWorker = this;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // After the wait, false can only mean stopping, so the thread ends.
    if (!RunNextJob(lock)) return;
  }
}

}  // namespace platform
