// The background worker: order, Flush, failing jobs and stopping.
#include "platform/core/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"

using platform::WorkerThread;

namespace {

// Error and exception lines, including those logged on the worker.
class LoggedProblems {
 public:
  LoggedProblems() {
    platform::Debug::BindMainThread();
    platform::Debug::SetForceEnabled(true);
    platform::Debug::SetEchoToStderr(false);
    // The listener captures this, so it has to be removed before the object goes away; the
    // destructor does that with the id.
    id_ = platform::Debug::AddListener([this](const std::string& message, const std::string&, platform::LogType type) {
      if (type == platform::LogType::Error || type == platform::LogType::Exception) lines_.push_back(message);
    });
  }
  ~LoggedProblems() {
    platform::Debug::RemoveListener(id_);
    platform::Debug::SetEchoToStderr(true);
  }
  // Lines logged on the worker wait in a queue until DeliverPending hands them to the listener, so
  // read the lines through here. The result refers to the live list, which later calls can extend.
  const std::vector<std::string>& Collect() {
    platform::Debug::DeliverPending();
    return lines_;
  }

 private:
  std::vector<std::string> lines_;
  int id_ = 0;
};

}  // namespace

TEST(WorkerThread, RunsJobsInOrderOnItsOwnThreadAndFlushWaitsForThem) {
  WorkerThread worker("test");
  // Written by the jobs only; Flush is what makes reading them here safe.
  std::vector<int> order;
  std::vector<bool> onWorker;
  worker.Post([&] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });  // keeps the rest queued
  for (int i = 0; i < 50; ++i) {
    EXPECT_TRUE(worker.Post([&, i] {
      order.push_back(i);
      onWorker.push_back(worker.OnWorkerThread());
    }));
  }
  worker.Flush();

  std::vector<int> expected;
  for (int i = 0; i < 50; ++i) expected.push_back(i);
  EXPECT_EQ(order, expected);
  EXPECT_EQ(onWorker, std::vector<bool>(50, true));
  EXPECT_FALSE(worker.OnWorkerThread());
  WorkerThread other("other");
  // Starts as true so that the check below passes only if the job ran and wrote false: a job on
  // one worker's thread is not on the other's.
  bool onOther = true;
  worker.Post([&] { onOther = other.OnWorkerThread(); });
  worker.Flush();
  EXPECT_FALSE(onOther);
}

TEST(WorkerThread, AThrowingJobIsLoggedAndTheNextOnesStillRun) {
  // Declared before the worker, so it is destroyed after it and the listener is still registered
  // while jobs can log.
  LoggedProblems problems;
  WorkerThread worker("test");
  int ran = 0;
  worker.Post([] { throw std::runtime_error("broken job"); });
  // Not derived from std::exception, so there is no what() to log and a general message naming the
  // thread takes its place.
  worker.Post([] { throw 42; });
  worker.Post([&] { ++ran; });
  worker.Flush();

  EXPECT_EQ(ran, 1);
  EXPECT_EQ(problems.Collect(), (std::vector<std::string>{"broken job", "unknown exception on the test thread"}));
}

TEST(WorkerThread, StopFinishesTheRunningJobAndDropsTheRest) {
  WorkerThread worker("test");
  std::promise<void> started;
  std::atomic<bool> firstFinished{false};
  std::atomic<bool> secondRan{false};
  worker.Post([&] {
    started.set_value();
    // Holds the worker until Stop has begun: then posting fails.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Post returns false once Stop has begun, which ends the loop. The five-second limit keeps a
    // Stop that never refuses posts from hanging the test; the empty jobs posted meanwhile pile up
    // behind the second one.
    while (worker.Post([] {}) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    firstFinished = true;
  });
  worker.Post([&] { secondRan = true; });
  // Without this wait, Stop could come before the first job was picked up and drop it along with
  // the second.
  started.get_future().wait();

  worker.Stop();

  // Stop returns only after the running job has ended, so the flag is already set.
  EXPECT_TRUE(firstFinished);
  EXPECT_FALSE(secondRan);
  EXPECT_FALSE(worker.Post([&] { secondRan = true; }));
  worker.Flush();  // stopped: returns at once
  worker.Stop();   // again: nothing to do
  EXPECT_FALSE(secondRan);
}

TEST(WorkerThread, FlushFromAJobRefusesInsteadOfWaitingForItself) {
  LoggedProblems problems;
  WorkerThread worker("test");
  bool returned = false;
  // The job occupies the only thread that could empty the queue, so a Flush that waited here would
  // never return. It logs an error and returns, and the job carries on to set the flag.
  worker.Post([&] {
    worker.Flush();
    returned = true;
  });
  worker.Flush();

  EXPECT_TRUE(returned);
  ASSERT_EQ(problems.Collect().size(), 1u);
  EXPECT_EQ(problems.Collect()[0], "Flush on the test thread itself would wait forever; not waiting");
}
