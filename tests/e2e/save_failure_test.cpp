// Saves that fail (a full disk): the game plays on from memory, says so once, and saves
// again as soon as it can.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "app/save_notice.h"
#include "game/level_plan.h"
#include "game_fixture.h"
#include "localisation/strings.h"
#include "platform/storage/save_worker.h"
#include "platform/ui/text.h"
#include "support/full_disk.h"

using testing_support::FullDisk;
using testing_support::GameTest;

class SaveFailure : public GameTest {};

TEST_F(SaveFailure, ProgressStaysInMemoryThePlayerIsToldOnceAndTheNextGoodSaveWritesIt) {
  Boot();
  std::vector<std::string> told;
  torre::save_health::SetFailureListener([&](const std::string& reason) { told.push_back(reason); });
  torre::GameManager& run = gm();
  {
    FullDisk full;
    run.CompleteLevel();
    EXPECT_EQ(torre::Data::level, 2);
    Play(run.restartDelay + 0.5);  // the restart saves and the next level's start reads the data back
    EXPECT_EQ(torre::Data::level, 2) << "an older file is not read back over newer progress";
    EXPECT_EQ(gm().currentLevelUI->text, "2");
    EXPECT_EQ(gm().totalPlataformas, torre::ClassifyLevel(2).totalPlataformas) << "the tower is built for level 2";
    gm().CompleteLevel();
    Play(gm().restartDelay + 0.5);
    EXPECT_EQ(torre::Data::level, 3);
    platform::SaveWorker::Shared().Drain();  // the saves asked for while the disk was full
  }
  ASSERT_EQ(told.size(), 1u) << "told once, however many saves fail";
  EXPECT_NE(told[0].find("game_"), std::string::npos) << told[0];
  const auto onDisk = [] {
    return torre::Decode<torre::GameData>(
        platform::ReadFileBytes(torre::SaveFilePath(torre::Data::kFileName), 1 << 20));
  };
  EXPECT_EQ(onDisk().level, 1) << "the old file is left as it was";

  torre::Data::Save();
  platform::SaveWorker::Shared().Drain();
  EXPECT_FALSE(torre::save_health::MemoryIsNewer(torre::Data::kFileName));
  EXPECT_EQ(SavedData().level, 3) << "the next save that can write does";
}

TEST_F(SaveFailure, TheWindowShowsTheNoticeForAFewSecondsAndStandardErrorGetsOneLine) {
  Boot();
  torre::SaveNotice::Install(true);
  const auto* notice = platform::GameObject::Find("SaveNotice")->GetComponent<torre::SaveNotice>();
  // A data folder that cannot be made (its parent is a file) fails every save.
  const std::filesystem::path blocker = dataDir / "blocker";
  std::ofstream(blocker) << "x";
  platform::DataDirectory::Set(blocker / "data");
  ::testing::internal::CaptureStderr();
  torre::Data::Save();
  torre::Data::Save();
  const std::string err = ::testing::internal::GetCapturedStderr();
  platform::DataDirectory::Set(dataDir);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("could not save your progress"), std::string::npos) << err;
  EXPECT_TRUE(notice->showing());
  Play(0.1);
  const auto* banner = notice->gameObject()->GetComponentInChildren<platform::Text>();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(torre::Strings::SAVE_FAILED_UI.empty());
  EXPECT_EQ(banner->text, torre::Strings::SAVE_FAILED_UI) << "the banner speaks the player's language";
  Play(torre::SaveNotice::kShownSeconds + 0.5);
  EXPECT_FALSE(notice->showing());
}

// Saves found unreadable at start-up are kept aside before anything can tell the player;
// the notice, installed later, tells of each in one line and shows its banner once in
// the player's language. The game plays from the start values.
TEST_F(SaveFailure, SavesKeptAsideAreToldOnceTheNoticeIsUp) {
  std::filesystem::create_directories(dataDir);
  std::ofstream(dataDir / torre::Data::kFileName, std::ios::binary) << "not a save";
  std::ofstream(dataDir / platform::PlayerPrefs::kFileName, std::ios::binary) << std::string(4096, 'z');
  ASSERT_TRUE(torre::KeepAsideIfUnreadable<torre::GameData>(torre::Data::kFileName));
  ::testing::internal::CaptureStderr();
  torre::SaveNotice::Install(true);
  Boot();  // opens the key-value store, which keeps its own unreadable file aside
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_NE(err.find("torre: game_data.dat could not be read ("), std::string::npos) << err;
  EXPECT_NE(err.find("torre: prefs.sqlite3 could not be read ("), std::string::npos) << err;
  EXPECT_EQ(torre::Data::level, 1);
  EXPECT_EQ(torre::Data::vecesAbierto, 1) << "a new player's first launch";
  const auto* notice = platform::GameObject::Find("SaveNotice")->GetComponent<torre::SaveNotice>();
  EXPECT_TRUE(notice->showing());
  const auto* banner = notice->gameObject()->GetComponentInChildren<platform::Text>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->text, torre::Strings::SAVE_KEPT_ASIDE_UI);
  EXPECT_NE(torre::Strings::SAVE_KEPT_ASIDE_UI, torre::Strings::SAVE_FAILED_UI);
}
