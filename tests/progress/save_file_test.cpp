#include "progress/save_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/held_worker.h"
#include "platform/storage/temp_dir.h"
#include "progress/save_health.h"
#include "support/full_disk.h"

namespace {

// A save that failed on the worker but whose news has not reached the main thread yet
// still leaves memory newer than the file: reading the save back then must not hand the
// old file's bytes over what memory holds (a scene start would undo the progress).
TEST(SaveFile, ASaveFailedButNotYetHeardOfIsNotReadBackOverMemory) {
  torre::testing::TempDir dir;
  platform::DataDirectory::Set(dir.path());
  torre::save_health::Reset();
  const std::vector<std::uint8_t> old(8, 1);
  platform::AtomicWriteFile(dir.path() / "game_data.dat", old);

  platform::SaveWorker& worker = platform::SaveWorker::Shared();
  worker.Start();
  auto full = std::make_unique<testing_support::FullDisk>();  // the old file fits; the new one fails
  torre::WriteSaveFileBytes("game_data.dat", std::vector<std::uint8_t>(64, 2));
  // Once a gate behind the write holds the thread, the write has failed; nothing is
  // delivered until the main thread asks. The gate lets go shortly after, so a read that
  // waits for the worker's news can have it.
  auto first = std::make_shared<platform::Gate>();
  worker.Submit(first);
  first->WaitUntilHeld();
  first->Open();
  auto second = std::make_shared<platform::Gate>();
  worker.Submit(second);
  second->WaitUntilHeld();
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    second->Open();
  });
  const auto read = torre::ReadSaveFileBytes("game_data.dat");
  opener.join();
  full.reset();

  EXPECT_NE(read, std::optional<std::vector<std::uint8_t>>(old)) << "the old file read back over newer memory";
  EXPECT_TRUE(torre::save_health::MemoryIsNewer("game_data.dat"));
  EXPECT_FALSE(torre::ReadSaveFileBytes("game_data.dat").has_value());
  worker.Stop();
  torre::save_health::Reset();
  platform::DataDirectory::Set({});
}

}  // namespace
