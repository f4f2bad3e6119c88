// The game as a process meeting a data folder that holds more than saves: what stands in
// a save's place is never written over, a save that cannot be read is kept, and what
// could not be saved is told when the game ends.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "interop/subprocess.h"
#include "platform/storage/data_directory_lock.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/temp_dir.h"
#include "platform/storage/things_in_place.h"
#include "progress/save_decode.h"
#include "progress/save_encode.h"

namespace {

using torre::testing::ProcessResult;

// One attempt of the bot, headless, never longer than 60 s of wall clock; `as` runs it
// as another user (through setpriv) when given.
ProcessResult Torre(std::vector<std::string> args, const std::string& as = {}) {
  args.insert(args.begin(), {"timeout", "60", TORRE_EXE, "--headless", "--autoplay", "--seed", "1"});
  if (!as.empty()) args.insert(args.begin(), {"setpriv", "--reuid=" + as, "--regid=" + as, "--clear-groups"});
  return torre::testing::RunProcess(args);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The files a first launch writes, for tests that need real ones to damage or link to.
std::filesystem::path FreshFolder(const torre::testing::TempDir& dir) {
  const std::filesystem::path folder = dir.path() / "fresh";
  const ProcessResult run = Torre({"--attempts", "1", "--data-dir", folder.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return folder;
}

constexpr const char* kNotSaved = "torre: not saved when the game closed: ";

}  // namespace

// Every thing that is not a regular file, in the place of each file the game writes:
// the three saves, the key-value store, the folder's lock and a recording. Before, a save
// renamed a regular file over whatever stood there (a device through a link included),
// the store wrote into it, and a lock that could not be opened counted as held.
TEST(DataFolderProcess, WhatStandsInASavesPlaceIsNeverWrittenOverAndTheFailureIsTold) {
  struct Place {
    const char* name;
    bool recording;  // --record's file, beside the data folder
    // How the game ends: 1 with the last line naming the file (a save that failed), 1 with
    // one line only (the lock), 2 (--record, refused before the run).
    int exitCode;
    // A save may also not be tried at all (exit 0, nothing said): every palette choice
    // starts by reading the settings file, and one that cannot be read skips the choice.
    bool mayNotBeTried = false;
  };
  const std::vector<Place> places = {
      {"game_data.dat", false, 1},
      {"game_achievements.dat", false, 1},
      {"game_settings.dat", false, 1, true},
      {"prefs.sqlite3", false, 1},
      {platform::DataDirectoryLock::kFileName, false, 1},
      {"run.torrereplay", true, 2},
  };
  for (const Place& place : places) {
    for (const torre::testing::ThingCase& thing : torre::testing::ThingsASaveNeverWritesOver()) {
      SCOPED_TRACE(std::string(place.name) + " is " + thing.name);
      torre::testing::TempDir dir;
      const std::filesystem::path folder = dir.path() / "data";
      std::filesystem::create_directory(folder);
      const std::filesystem::path at = place.recording ? dir.path() / place.name : folder / place.name;
      if (!torre::testing::Make(thing.thing, at)) GTEST_SKIP() << "device nodes cannot be made here (mknod refused)";
      const std::string before = torre::testing::Fingerprint(at);
      std::vector<std::string> args = {"--attempts", "1", "--data-dir", folder.string()};
      if (place.recording) args.insert(args.end(), {"--record", at.string()});
      const ProcessResult run = Torre(args);
      EXPECT_EQ(torre::testing::Fingerprint(at), before) << "left as it stood";
      const std::vector<std::string> err = Lines(run.err);
      if (place.mayNotBeTried && run.exitCode == 0) {
        EXPECT_EQ(run.err, "");
        continue;
      }
      EXPECT_EQ(run.exitCode, place.exitCode) << run.err;
      if (place.recording) {
        ASSERT_EQ(err.size(), 1u) << "refused before the run, in one line: " << run.err;
        EXPECT_EQ(err[0].rfind("torre: --record: " + at.string() + " is ", 0), 0u) << err[0];
      } else if (place.name == std::string(platform::DataDirectoryLock::kFileName)) {
        ASSERT_EQ(err.size(), 1u) << run.err;
        EXPECT_NE(err[0].find("cannot be locked against a second copy of the game (" + at.string()), std::string::npos)
            << err[0];
        EXPECT_EQ(run.out, "") << "no game without the lock";
      } else {
        EXPECT_EQ(Lines(run.out).size(), 1u) << "the attempt was played";
        EXPECT_NE(run.err.find("torre: could not save your progress"), std::string::npos) << run.err;
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.back().rfind(kNotSaved + std::string(place.name) + " (", 0), 0u) << err.back();
      }
    }
  }
}

// A link to a regular file is followed, as it always was (saves kept in a synced folder):
// the link stays, its target gets the new save.
TEST(DataFolderProcess, ASaveThroughALinkToARegularFileGoesToTheLinksTarget) {
  torre::testing::TempDir dir;
  const std::filesystem::path fresh = FreshFolder(dir);
  for (const char* name : {"game_data.dat", "game_achievements.dat", "game_settings.dat", "prefs.sqlite3"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path folder = dir.path() / name / "data";
    const std::filesystem::path target = dir.path() / name / "elsewhere" / name;
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(fresh / name, target);
    std::filesystem::create_symlink(target, folder / name);
    const ProcessResult run = Torre({"--attempts", "1", "--data-dir", folder.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / name));
    if (std::string(name) == "game_data.dat") {
      const std::string saved = Bytes(target);
      const torre::GameData data =
          torre::Decode<torre::GameData>(std::span(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size()));
      EXPECT_EQ(data.vecesAbierto, 2) << "the second launch, saved through the link";
    }
  }
}

// A save that exists but cannot be read (damaged, cut short, a text that is not UTF-8)
// used to be written over with a new player's save, without a word. Now it is kept aside
// byte for byte, the game starts from the start values, says so in one line, and the
// next launch reads the fresh file.
TEST(DataFolderProcess, ASaveThatCannotBeReadIsKeptAsideAndTheGameStartsAnew) {
  torre::testing::TempDir dir;
  const std::filesystem::path fresh = FreshFolder(dir);
  const std::string data = Bytes(fresh / "game_data.dat");
  std::string notUtf8 = data;
  const std::size_t date = notUtf8.find("/20");  // in ultimoLogin's date text
  ASSERT_NE(date, std::string::npos);
  notUtf8.replace(date, 2, "\xff\xfe");
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"not a save at all", "game_data.dat", "someone's bytes"},
      {"cut short", "game_data.dat", data.substr(0, data.size() / 2)},
      {"a text that is not UTF-8", "game_data.dat", notUtf8},
      {"cut short", "game_achievements.dat", Bytes(fresh / "game_achievements.dat").substr(0, 2000)},
      {"not a save at all", "game_settings.dat", "someone's bytes"},
      {"cut short", "game_settings.dat", Bytes(fresh / "game_settings.dat").substr(0, 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ", " + c.name);
    const std::filesystem::path folder = dir.path() / (std::string(c.file) + "-" + c.name);
    std::filesystem::create_directory(folder);
    Write(folder / c.file, c.bytes);
    const ProcessResult run = Torre({"--attempts", "1", "--data-dir", folder.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> err = Lines(run.err);
    ASSERT_EQ(err.size(), 1u) << run.err;
    EXPECT_EQ(err[0].rfind("torre: " + std::string(c.file) + " could not be read (", 0), 0u) << err[0];
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with(std::string(c.file) + ".unreadable-")) kept.push_back(entry);
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(err[0].find(kept[0].filename().string()), std::string::npos) << "the line names where it is kept";
    EXPECT_EQ(Bytes(kept[0]), c.bytes) << "kept byte for byte";
    const ProcessResult again = Torre({"--attempts", "1", "--data-dir", folder.string()});
    EXPECT_EQ(again.err, "") << "the fresh file reads";
    if (std::string(c.file) == "game_data.dat") {
      const std::string saved = Bytes(folder / c.file);
      EXPECT_EQ(
          torre::Decode<torre::GameData>(std::span(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size()))
              .vecesAbierto,
          2)
          << "started anew: two launches counted";
    }
  }
}

// What belongs to another user (the game run as `nobody` in a folder it may write): a
// lock file it cannot open, a store and a save it cannot read.
TEST(DataFolderProcess, FilesOfAnotherUserAreToldNotTakenForTheGamesOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to make files of another user and run the game as one";
  if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs setpriv to run the game as another user";
  torre::testing::TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const auto folderFor = [&](const char* name, const char* content) {
    const std::filesystem::path folder = dir.path() / name;
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), 0777);
    Write(folder / name, content);
    ::chmod((folder / name).c_str(), 0600);  // root's own, unreadable to the game
    return folder;
  };
  const std::string nobody = "65534";

  const std::filesystem::path locked = folderFor(platform::DataDirectoryLock::kFileName, "");
  const ProcessResult lock = Torre({"--attempts", "1", "--data-dir", locked.string()}, nobody);
  EXPECT_EQ(lock.exitCode, 1) << "two copies would play at once";
  ASSERT_EQ(Lines(lock.err).size(), 1u) << lock.err;
  EXPECT_NE(lock.err.find("cannot be opened for writing: Permission denied"), std::string::npos) << lock.err;

  const std::filesystem::path store = folderFor("prefs.sqlite3", "");
  const ProcessResult prefs = Torre({"--attempts", "1", "--data-dir", store.string()}, nobody);
  EXPECT_EQ(prefs.exitCode, 1) << prefs.err;
  ASSERT_FALSE(prefs.err.empty());
  EXPECT_EQ(Lines(prefs.err).back().rfind(kNotSaved + std::string("prefs.sqlite3 ("), 0), 0u) << prefs.err;
  EXPECT_EQ(Bytes(store / "prefs.sqlite3"), "");

  const std::filesystem::path save = folderFor("game_data.dat", "root's progress");
  const ProcessResult data = Torre({"--attempts", "1", "--data-dir", save.string()}, nobody);
  EXPECT_EQ(data.exitCode, 0) << data.err;
  EXPECT_NE(data.err.find("game_data.dat could not be read (reading " + (save / "game_data.dat").string() +
                          ": Permission denied)"),
            std::string::npos)
      << data.err;
  std::size_t kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(save)) {
    kept += entry.path().filename().string().starts_with("game_data.dat.unreadable-") &&
            Bytes(entry.path()) == "root's progress";
  }
  EXPECT_EQ(kept, 1u);
}

// Another program holding the store's lock for the whole run: the changes wait in memory,
// closing waits its longer while, and what was still not written is the last line.
TEST(DataFolderProcess, AStoreLockedForTheWholeRunIsToldAtTheEnd) {
  torre::testing::TempDir dir;
  const std::filesystem::path store = dir.path() / "prefs.sqlite3";
  { platform::KeyValueStore made(store); }  // the game's own layout, in write-ahead mode
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const ProcessResult run = Torre({"--attempts", "1", "--data-dir", dir.path().string()});
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(Lines(run.out).size(), 1u);
  const std::vector<std::string> err = Lines(run.err);
  ASSERT_EQ(err.size(), 1u) << run.err;
  EXPECT_EQ(err[0].rfind(
                kNotSaved + std::string("prefs.sqlite3 (") + store.string() + " stayed locked by another program: ", 0),
            0u)
      << err[0];
  EXPECT_NE(err[0].find("changes were not written)"), std::string::npos) << err[0];
}
