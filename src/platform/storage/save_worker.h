#pragma once
// The data folder's writes off the frame: one thread writes and syncs the save files and
// commits the key-value store's changes, in the order they were asked for, so a frame
// that saves costs a copy of the bytes, not the disk's flushes. Each write is as
// crash-safe as when it ran on the frame (AtomicWriteFile, the store's own commits):
// until its rename the old file stands.
//
// A file write supersedes a queued write of the same file (the newer bytes go last in
// the queue; the older are never written). What a job has to say (a write that failed,
// the store's troubles) is posted back and heard on the main thread at Deliver.
//
// Not started (tests, tools, the page, which has no threads), every job runs at once,
// on the caller's thread, and its news is heard there and then, as before the thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class SaveWorker {
 public:
  // Work for the thread other than a whole file (the store's commits).
  class Job {
   public:
    virtual ~Job() = default;
    virtual void Run() = 0;
    // Takes `later`'s work in when it can go with this one's (true): asked right after
    // this one, nothing between them to keep the order against.
    virtual bool Absorb(Job& /*later*/) { return false; }
  };
  // How a file write went: empty when written, else the reason it failed.
  using Done = std::function<void(const std::string& error)>;

  SaveWorker() = default;
  ~SaveWorker();  // stops the thread, as Stop
  SaveWorker(const SaveWorker&) = delete;
  SaveWorker& operator=(const SaveWorker&) = delete;

  // The process's worker, which the game's saves use.
  static SaveWorker& Shared();

  // From now on jobs go to the thread (a page has none: they keep running at once).
  void Start();
  // Finishes every queued job, hears their news and ends the thread; jobs run at once again.
  void Stop();
  [[nodiscard]] bool threaded() const { return thread_.joinable(); }

  // Replaces `file` with `bytes` (AtomicWriteFile); `done` is heard on the main thread.
  void WriteFile(std::filesystem::path file, std::vector<std::uint8_t> bytes, Done done);
  void Submit(std::shared_ptr<Job> job);

  // The newest bytes asked for `file` and not yet on the disk (queued or being written):
  // what reading the file back must see.
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> Unwritten(const std::filesystem::path& file) const;

  // How many writes of `file` were asked for so far (benchmarks tell the frames that saved).
  [[nodiscard]] std::uint64_t writesAsked(const std::filesystem::path& file) const;

  // For a job: `news` runs on the main thread at the next Deliver (at once when the
  // caller is not the thread).
  void Post(std::function<void()> news);
  // The main thread hears what the jobs posted since the last call (once a frame).
  void Deliver();
  // Waits until every job asked for so far has run, then delivers (exit, reopening the store).
  void Drain();

 private:
  struct Entry {
    std::filesystem::path file;  // a whole-file write, when `job` is null
    std::vector<std::uint8_t> bytes;
    Done done;
    std::shared_ptr<Job> job;
  };
  void Enqueue(Entry entry);
  void Execute(const Entry& entry);
  void Loop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // work came, or the thread is to stop
  std::condition_variable idle_;  // the queue ran dry
  std::deque<Entry> queue_;
  std::optional<Entry> running_;  // the entry the thread is on (left as it is): its bytes are not on the disk yet
  std::vector<std::function<void()>> news_;
  std::map<std::filesystem::path, std::uint64_t> asked_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
