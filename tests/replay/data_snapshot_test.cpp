/*
 * Takes a folder's saves and key-value entries, puts them into an empty folder and expects the
 * second snapshot to equal the first, digest included. The source folder also holds an unrelated
 * file, which must stay out of the count. A changed copy then shows how a difference is named.
 */
#include "replay/data_snapshot.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/key_value_store.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/temp_dir.h"

namespace {

using torre::replay::DataSnapshot;

void Write(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before a
  // snapshot reads it.
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(DataSnapshot, AFolderIsTakenAndPutBackWithItsSavesAndEntriesOnly) {
  torre::testing::TempDir from;
  Write(from.path() / "game_data.dat", std::string("\0save\xff", 6));
  Write(from.path() / "game_achievements.dat", "achievements");
  Write(from.path() / "notes.txt", "not the game's");
  {
    platform::KeyValueStore store(from.path() / platform::PlayerPrefs::kFileName);
    store.SetInt("skill_shield", 2);
    store.SetString("selected_ball", "Bola5");
  }
  const DataSnapshot taken = torre::replay::TakeSnapshot(from.path());
  EXPECT_EQ(taken.files.size(), 2u) << "the save files, and nothing else of the folder";
  EXPECT_EQ(taken.files.at("game_data.dat"), std::string("\0save\xff", 6));
  EXPECT_EQ(taken.entries.size(), 2u);

  torre::testing::TempDir to;
  ASSERT_TRUE(torre::replay::TakeSnapshot(to.path()).empty());
  EXPECT_FALSE(std::filesystem::exists(to.path() / platform::PlayerPrefs::kFileName)) << "reading made no store";
  torre::replay::RestoreSnapshot(to.path(), taken);
  const DataSnapshot restored = torre::replay::TakeSnapshot(to.path());
  EXPECT_EQ(restored, taken);
  EXPECT_EQ(restored.Digest(), taken.Digest());
  EXPECT_EQ(restored.FirstDifference(taken), "");

  DataSnapshot changed = taken;
  changed.entries["skill_shield"] = 3;
  EXPECT_NE(changed.Digest(), taken.Digest());
  EXPECT_EQ(changed.FirstDifference(taken), "the key-value entry skill_shield");
  // The entry still differs here, 3 against 2, yet the missing save is the one named: files are
  // compared before entries.
  changed.files.erase("game_achievements.dat");
  EXPECT_EQ(changed.FirstDifference(taken), "game_achievements.dat");
}
