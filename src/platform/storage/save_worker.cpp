#include "platform/storage/save_worker.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/storage/atomic_file.h"

namespace platform {
namespace {

// The worker whose thread this is, so a job's news can tell where it is heard.
thread_local const SaveWorker* workerOfThisThread = nullptr;

}  // namespace

SaveWorker::~SaveWorker() {
  Stop();
}

SaveWorker& SaveWorker::Shared() {
  // Never destroyed: stores closing at the program's end may still post to it.
  static SaveWorker* const worker = new SaveWorker;
  return *worker;
}

void SaveWorker::Stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    stopping_ = false;
  }
  Deliver();
}

void SaveWorker::WriteFile(std::filesystem::path file, std::vector<std::uint8_t> bytes, Done done) {
  Enqueue({std::move(file), std::move(bytes), std::move(done), nullptr});
}

void SaveWorker::Submit(std::shared_ptr<Job> job) {
  Enqueue({{}, {}, {}, std::move(job)});
}

void SaveWorker::Enqueue(Entry entry) {
  if (!entry.job) {
    std::lock_guard lock(mutex_);
    ++asked_[entry.file];
  }
  if (!threaded()) {
    Execute(entry);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (entry.job) {
      if (!queue_.empty() && queue_.back().job && queue_.back().job->Absorb(*entry.job)) return;
    } else {
      // The older bytes would only be written over: they go, and the newer go last, after
      // everything asked before them.
      std::erase_if(queue_, [&](const Entry& queued) { return !queued.job && queued.file == entry.file; });
    }
    queue_.push_back(std::move(entry));
  }
  wake_.notify_one();
}

void SaveWorker::Execute(const Entry& entry) {
  if (entry.job) {
    entry.job->Run();
    return;
  }
  std::string error;
  try {
    AtomicWriteFile(entry.file, entry.bytes);
  } catch (const std::exception& e) {
    error = e.what();
    if (error.empty()) error = "writing " + entry.file.string() + " failed";
  }
  if (entry.done) Post([done = entry.done, error] { done(error); });
}

std::optional<std::vector<std::uint8_t>> SaveWorker::Unwritten(const std::filesystem::path& file) const {
  std::lock_guard lock(mutex_);
  for (auto queued = queue_.rbegin(); queued != queue_.rend(); ++queued) {
    if (!queued->job && queued->file == file) return queued->bytes;
  }
  if (running_ && !running_->job && running_->file == file) return running_->bytes;
  return std::nullopt;
}

std::uint64_t SaveWorker::writesAsked(const std::filesystem::path& file) const {
  std::lock_guard lock(mutex_);
  const auto found = asked_.find(file);
  return found == asked_.end() ? 0 : found->second;
}

void SaveWorker::Post(std::function<void()> news) {
  if (workerOfThisThread != this) {
    news();
    return;
  }
  std::lock_guard lock(mutex_);
  news_.push_back(std::move(news));
}

void SaveWorker::Deliver() {
  std::vector<std::function<void()>> heard;
  {
    std::lock_guard lock(mutex_);
    heard.swap(news_);
  }
  for (const auto& news : heard) news();
}

void SaveWorker::Drain() {
  if (threaded()) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && !running_; });
  }
  Deliver();
}

void SaveWorker::Loop() {
  workerOfThisThread = this;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, and nothing is left to write
    running_ = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    // Only this thread changes `running_`; readers only read it.
    Execute(*running_);
    lock.lock();
    running_.reset();
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace platform
