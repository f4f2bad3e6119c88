/*
 * Tests AtomicWriteFile, ReadFileBytes and RemoveStaleTemporaryFiles on a real file system, each
 * case in a temporary folder of its own. A write must replace a file whole, keep its mode, go
 * through a symbolic link and leave no partial file when its process is killed. A read must refuse
 * what is over the limit or is no regular file. Cleanup must take only leftovers whose names fit
 * the expected pattern.
 */
#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/storage/temp_dir.h"

namespace platform {
namespace {

std::vector<std::uint8_t> Filled(std::size_t size, std::uint8_t value) {
  return std::vector<std::uint8_t>(size, value);
}

TEST(AtomicFile, WritesReadsAndReplacesLeavingNoTemporaryFile) {
  torre::testing::TempDir dir;
  auto path = dir.path() / "game_data.dat";
  AtomicWriteFile(path, Filled(10, 1));
  EXPECT_EQ(ReadFileBytes(path, 100), Filled(10, 1));
  // Shorter than before: writing over the old bytes in place would leave seven of them behind.
  AtomicWriteFile(path, Filled(3, 2));
  EXPECT_EQ(ReadFileBytes(path, 100), Filled(3, 2));
  // Empty content must give an empty file, not a missing one, since reading an absent file throws.
  AtomicWriteFile(path, {});
  EXPECT_TRUE(ReadFileBytes(path, 100).empty());
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST(AtomicFile, KeepsTheModeOfTheFileItReplaces) {
  torre::testing::TempDir dir;
  auto path = dir.path() / "f";
  AtomicWriteFile(path, Filled(1, 1));
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0644));
  std::filesystem::permissions(path, std::filesystem::perms(0600));
  // A new file put in the old one's place brings its own mode, so the 0600 has to be carried over.
  AtomicWriteFile(path, Filled(1, 2));
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0600));
}

TEST(AtomicFile, ReportsWhatFailedAndWhere) {
  torre::testing::TempDir dir;
  EXPECT_THROW(AtomicWriteFile(dir.path() / "missing" / "f", Filled(1, 1)), std::system_error);
  try {
    (void)ReadFileBytes(dir.path() / "absent", 10);
    ADD_FAILURE();
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    EXPECT_NE(std::string(e.what()).find("absent"), std::string::npos);
  }
  AtomicWriteFile(dir.path() / "big", Filled(11, 1));
  // One byte past the limit is an error, not a shortened result.
  EXPECT_THROW((void)ReadFileBytes(dir.path() / "big", 10), std::runtime_error);
  EXPECT_THROW((void)ReadFileBytes(dir.path(), 10), std::system_error);
}

// A writer killed at any moment leaves the old file or the new one, never a part.
// Odd rounds wait until the writer has replaced the file at least once.
TEST(AtomicFile, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
  torre::testing::TempDir dir;
  auto path = dir.path() / "game_data.dat";
  // Sizes and bytes both differ, so a torn or mixed file equals neither, and 4 MiB gives the kill
  // time to land inside a write.
  const auto oldContent = Filled(1 << 20, 'o');
  const auto newContent = Filled(4 << 20, 'n');
  for (int round = 0; round < 12; ++round) {
    AtomicWriteFile(path, oldContent);
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child rewrites the file until it is killed, sending one byte after each finished
    // replacement. _exit skips the exit handlers inherited from the test program.
    if (child == 0) {
      for (;;) {
        AtomicWriteFile(path, newContent);
        if (write(done[1], "w", 1) != 1) _exit(1);
      }
    }
    bool waited = round % 2 == 1;
    if (waited) {
      char c;
      ASSERT_EQ(read(done[0], &c, 1), 1);
    } else {
      // Even rounds kill after 1, 5, 9 and so on up to 21 ms, to hit different points of the
      // write.
      std::this_thread::sleep_for(std::chrono::milliseconds(1 + round * 2));
    }
    kill(child, SIGKILL);
    // Only once the child is reaped is it certain that it no longer touches the file.
    waitpid(child, nullptr, 0);
    close(done[0]);
    close(done[1]);
    auto content = ReadFileBytes(path, 16 << 20);
    ASSERT_TRUE(content == oldContent || content == newContent)
        << "round " << round << ": " << content.size() << " bytes";
    if (waited) {
      EXPECT_EQ(content, newContent);
    }
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A FIFO in a save file's place is refused at once; before, the open waited for a
// writer for ever (and restarted after every signal).
TEST(AtomicFile, ReadingAFifoOrADeviceIsRefusedWithoutWaiting) {
  torre::testing::TempDir dir;
  const auto fifo = dir.path() / "game_data.dat";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Reading on another thread lets a hang be timed. The future from std::async waits in its
  // destructor, so a stuck read has to be released before the test can return.
  auto read = std::async(std::launch::async, [&] { return ReadFileBytes(fifo, 100); });
  if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    std::ofstream unblock(fifo);  // lets the stuck open return so the test can end
    FAIL() << "reading a FIFO waited for a writer";
  }
  EXPECT_THROW(read.get(), std::system_error);
  EXPECT_THROW((void)ReadFileBytes("/dev/zero", 100), std::system_error);
}

// A save file that is a symbolic link stays one: the write goes to its target.
TEST(AtomicFile, WritingThroughASymbolicLinkReplacesItsTarget) {
  torre::testing::TempDir dir;
  std::filesystem::create_directory(dir.path() / "elsewhere");
  const auto target = dir.path() / "elsewhere" / "saved.dat";
  AtomicWriteFile(target, Filled(4, 1));
  const auto link = dir.path() / "game_data.dat";
  std::filesystem::create_symlink("elsewhere/saved.dat", link);
  AtomicWriteFile(link, Filled(2, 7));
  // Renaming onto the link's own path would have put a plain file in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(target, 100), Filled(2, 7));
  EXPECT_EQ(ReadFileBytes(link, 100), Filled(2, 7));
}

TEST(AtomicFile, StaleTemporaryFilesOfOurOwnNamingGoAndNothingElse) {
  torre::testing::TempDir dir;
  // A temporary is a dot, a listed name, .tmp- and six characters. The others each miss something:
  // eight characters, five, no dot or ending at all, a name not listed, an x in front.
  const std::vector<std::string> ours = {".game_data.dat.tmp-a1B2c3", ".game_settings.dat.tmp-zzzzzz"};
  const std::vector<std::string> others = {".game_data.dat.tmp-toolong7", ".game_data.dat.tmp-short", "game_data.dat",
                                           ".notes.txt.tmp-abcdef", "x.game_data.dat.tmp-abcdef"};
  for (const auto& name : ours) AtomicWriteFile(dir.path() / name, {});
  for (const auto& name : others) AtomicWriteFile(dir.path() / name, Filled(1, 1));
  // This name fits in full, so only being a folder spares it.
  std::filesystem::create_directory(dir.path() / ".game_achievements.dat.tmp-dirdir");
  const std::array<std::string_view, 3> names{"game_data.dat", "game_achievements.dat", "game_settings.dat"};
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir.path(), names), ours.size());
  for (const auto& name : ours) EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
  for (const auto& name : others) EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / ".game_achievements.dat.tmp-dirdir")) << "a folder is not ours";
}

}  // namespace
}  // namespace platform
