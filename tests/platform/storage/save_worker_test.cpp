#include "platform/storage/save_worker.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "platform/storage/held_worker.h"
#include "platform/storage/temp_dir.h"

namespace platform {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

std::string Text(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(file, 1 << 20);
  return {bytes.begin(), bytes.end()};
}

// Posts its name to `log` (heard on the main thread, in order with the writes' news);
// takes in a Note right behind it.
class Note final : public SaveWorker::Job {
 public:
  Note(SaveWorker& worker, std::vector<std::string>& log, std::string name)
      : worker_(worker), log_(log), names_{std::move(name)} {}
  void Run() override {
    std::string joined;
    for (const auto& name : names_) joined += (joined.empty() ? "" : "+") + name;
    worker_.Post([&log = log_, joined] { log.push_back(joined); });
  }
  bool Absorb(SaveWorker::Job& later) override {
    auto* note = dynamic_cast<Note*>(&later);
    if (!note) return false;
    names_.insert(names_.end(), note->names_.begin(), note->names_.end());
    return true;
  }

 private:
  SaveWorker& worker_;
  std::vector<std::string>& log_;
  std::vector<std::string> names_;
};

// In the order asked for; a later write of a file supersedes the queued one (its bytes
// as they were at the request, and it goes after what was asked before it); until the
// thread writes, the old file stands and reading back sees the newest bytes asked for.
TEST(SaveWorker, WritesInOrderAndALaterSaveOfAFileSupersedesTheQueuedOne) {
  torre::testing::TempDir dir;
  const auto a = dir.path() / "a.dat";
  const auto b = dir.path() / "b.dat";
  AtomicWriteFile(a, Bytes("a0"));
  HeldWorker held;
  std::vector<std::string> log;
  const auto done = [&log](std::string name) {
    return [&log, name](const std::string& error) { log.push_back(name + (error.empty() ? "" : " failed")); };
  };
  std::vector<std::uint8_t> asked = Bytes("a1");
  held.worker.WriteFile(a, asked, done("a1"));
  held.worker.WriteFile(b, Bytes("b1"), done("b1"));
  held.worker.Submit(std::make_shared<Note>(held.worker, log, "store1"));
  held.worker.Submit(std::make_shared<Note>(held.worker, log, "store2"));  // joins the one before it
  asked = Bytes("a2");
  held.worker.WriteFile(a, asked, done("a2"));
  asked = Bytes("changed after the request");
  held.worker.Submit(std::make_shared<Note>(held.worker, log, "store3"));  // a write between: no joining

  EXPECT_EQ(Text(a), "a0") << "the old file stands until the thread renames the new one over it";
  EXPECT_EQ(held.worker.Unwritten(a), Bytes("a2"));
  EXPECT_EQ(held.worker.Unwritten(b), Bytes("b1"));
  EXPECT_EQ(held.worker.writesAsked(a), 2u);
  held.gate->Open();
  held.worker.Drain();

  EXPECT_EQ(log, (std::vector<std::string>{"b1", "store1+store2", "a2", "store3"}));
  EXPECT_EQ(Text(a), "a2");
  EXPECT_EQ(Text(b), "b1");
  EXPECT_FALSE(held.worker.Unwritten(a));
}

// A failed write is heard on the main thread, at Deliver, never on the worker's.
TEST(SaveWorker, AFailedWriteIsHeardOnTheMainThreadAtDeliver) {
  torre::testing::TempDir dir;
  HeldWorker held;
  std::promise<std::thread::id> heardOn;
  std::string reason;
  held.worker.WriteFile(dir.path() / "missing" / "a.dat", Bytes("a"), [&](const std::string& error) {
    reason = error;
    heardOn.set_value(std::this_thread::get_id());
  });
  auto behind = std::make_shared<Gate>();
  held.worker.Submit(behind);
  held.gate->Open();
  behind->WaitUntilHeld();  // the write has run
  std::future<std::thread::id> heard = heardOn.get_future();
  EXPECT_NE(heard.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "heard before Deliver";
  behind->Open();
  held.worker.Drain();
  ASSERT_EQ(heard.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(heard.get(), std::this_thread::get_id());
  EXPECT_NE(reason.find("a.dat"), std::string::npos) << reason;
}

// Stopping writes everything still queued and hears its news; not started, a write
// runs at once and is heard there and then.
TEST(SaveWorker, StopWritesWhatIsQueuedAndWithoutTheThreadWritesRunAtOnce) {
  torre::testing::TempDir dir;
  SaveWorker worker;
  int heard = 0;
  const auto count = [&heard](const std::string& error) { heard += error.empty() ? 1 : 100; };
  worker.WriteFile(dir.path() / "now.dat", Bytes("now"), count);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Text(dir.path() / "now.dat"), "now");

  worker.Start();
  for (int i = 0; i < 20; ++i) worker.WriteFile(dir.path() / ("f" + std::to_string(i)), Bytes("x"), count);
  worker.Stop();
  EXPECT_FALSE(worker.threaded());
  EXPECT_EQ(heard, 21);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Text(dir.path() / ("f" + std::to_string(i))), "x");
}

// A process killed while its worker has writes queued and under way leaves each file
// old or new, whole.
TEST(SaveWorker, AKillMidQueueLeavesTheOldOrTheNewFile) {
  torre::testing::TempDir dir;
  const auto path = dir.path() / "game_data.dat";
  const auto oldContent = std::vector<std::uint8_t>(1 << 20, 'o');
  for (int round = 0; round < 8; ++round) {
    AtomicWriteFile(path, oldContent);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SaveWorker worker;
      worker.Start();
      for (std::uint8_t version = 0;; ++version) {
        worker.WriteFile(path, std::vector<std::uint8_t>(2 << 20, version), nullptr);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 7));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::vector<std::uint8_t> content = ReadFileBytes(path, 16 << 20);
    const bool whole = content == oldContent ||
                       (content.size() == (2u << 20) &&
                        std::all_of(content.begin(), content.end(), [&](std::uint8_t c) { return c == content[0]; }));
    EXPECT_TRUE(whole) << "round " << round << ": " << content.size() << " bytes";
  }
}

}  // namespace
}  // namespace platform
