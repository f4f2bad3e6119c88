// A page has one thread: a worker's jobs run on it, each batch in a task of its own
// after the frame that posted them, so a job still never runs inside its poster.
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/worker_thread.h"
#include "platform/core/worker_thread_running.h"

namespace platform {
namespace {

// The workers alive: a task scheduled for one that has gone since finds it missing.
std::vector<const WorkerThread*> liveWorkers;

}  // namespace

WorkerThread::WorkerThread(std::string name) : name_(std::move(name)) {
  liveWorkers.push_back(this);
}

WorkerThread::~WorkerThread() {
  Stop();
  liveWorkers.erase(std::find(liveWorkers.begin(), liveWorkers.end(), this));
}

void WorkerThread::Wake() {
  emscripten_async_call(
      [](void* worker) {
        auto* self = static_cast<WorkerThread*>(worker);
        if (std::find(liveWorkers.begin(), liveWorkers.end(), self) != liveWorkers.end()) self->Run();
      },
      this, 0);
}

void WorkerThread::Flush() {
  if (OnWorkerThread()) {
    Debug::LogError("Flush on the " + name_ + " thread itself would wait forever; not waiting");
    return;
  }
  // Nothing runs beside the caller: the jobs posted so far run now, in order.
  const WorkerThread* outer = runningWorker;
  runningWorker = this;
  std::unique_lock lock(mutex_);
  const std::uint64_t target = posted_;
  while (finished_ < target && RunNextJob(lock)) {
  }
  runningWorker = outer;
}

void WorkerThread::Run() {
  const WorkerThread* outer = runningWorker;
  runningWorker = this;
  std::unique_lock lock(mutex_);
  while (RunNextJob(lock)) {
  }
  runningWorker = outer;
}

}  // namespace platform
