// The game as a process: what a player sees on standard error and in the exit status
// when the data folder cannot keep saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "interop/subprocess.h"
#include "platform/storage/data_directory_lock.h"
#include "platform/storage/temp_dir.h"

namespace {

// A short headless bot run, never longer than 60 s of wall clock.
torre::testing::ProcessResult Torre(std::vector<std::string> args) {
  // The fixed words go in front of the caller's. When time runs out, timeout exits with 124, so a
  // hung game cannot pass for the 0 or 1 the tests expect. The fixed seed gives the bot the same
  // start each time.
  args.insert(args.begin(), {"timeout", "60", TORRE_EXE, "--headless", "--autoplay", "--seed", "1"});
  return torre::testing::RunProcess(args);
}

// Counts line ends, so a last line without one would not count and empty text gives 0.
int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

TEST(TorreProcess, ADataFolderThatCannotKeepSavesIsToldInOneLineAndTheGamePlaysWithoutSaving) {
  torre::testing::TempDir dir;
  const std::filesystem::path file = dir.path() / "a-file";
  std::ofstream(file) << "not a folder";
  // Neither path can be a folder: the first is a file, the second lies below that file.
  for (const std::filesystem::path& folder : {file, file / "below"}) {
    SCOPED_TRACE(folder.string());
    const auto run = Torre({"--attempts", "2", "--data-dir", folder.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Lines(run.out), 2) << "both attempts played";
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    // The path of "below" begins with the file's path, so this one search fits both turns.
    EXPECT_NE(run.err.find("torre: the data folder " + file.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("playing without saving"), std::string::npos) << run.err;
  }
}

TEST(TorreProcess, ASecondCopyOnTheSameDataFolderSaysSoAndExits) {
  torre::testing::TempDir dir;
  // The test process itself plays the first copy and holds the lock until the test ends. Declared
  // after dir, it is let go before dir is destroyed.
  platform::DataDirectoryLock firstCopy(dir.path());
  ASSERT_TRUE(firstCopy.held());
  const auto run = Torre({"--attempts", "1", "--data-dir", dir.path().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "torre: another copy of the game is using the data folder " + dir.path().string() + "; close it first\n");
}

TEST(TorreProcess, StartingRemovesTheTemporarySaveFilesAKilledCopyLeftAndNothingElse) {
  torre::testing::TempDir dir;
  // The stale names end in six characters after "tmp-". "notours" has seven, so a match on the
  // beginning alone would delete too much.
  const std::vector<std::string> stale = {".game_data.dat.tmp-Ab12Cd", ".game_achievements.dat.tmp-000000"};
  const std::vector<std::string> kept = {".game_data.dat.tmp-notours", "notes.txt"};
  for (const auto& name : stale) std::ofstream(dir.path() / name) << "";
  for (const auto& name : kept) std::ofstream(dir.path() / name) << "keep";
  // One frame is enough, since the removal belongs to starting up.
  const auto run = Torre({"--frames", "1", "--data-dir", dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
}
