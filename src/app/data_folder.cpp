#include "app/data_folder.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/save_worker.h"
#include "progress/achievements.h"
#include "progress/data.h"
#include "progress/save_file.h"
#include "progress/save_health.h"
#include "themes/settings.h"

namespace torre {
namespace {

bool playingWithoutSaving = false;  // the folder could not keep files when the game started

}  // namespace

bool ClaimDataFolder(std::unique_ptr<platform::DataDirectoryLock>& lock) {
  playingWithoutSaving = !platform::DataDirectory::Problem().empty();
  if (playingWithoutSaving) return true;
  const std::filesystem::path dir = platform::DataDirectory::Get();
  lock = std::make_unique<platform::DataDirectoryLock>(dir);
  if (!lock->problem().empty()) {
    std::fprintf(stderr,
                 "torre: the data folder %s cannot be locked against a second copy of the game (%s); fix that or "
                 "choose another folder with --data-dir\n",
                 dir.c_str(), lock->problem().c_str());
    return false;
  }
  if (!lock->held()) {
    std::fprintf(stderr, "torre: another copy of the game is using the data folder %s; close it first\n", dir.c_str());
    return false;
  }
  // Only now: with the lock held, no other copy can be in the middle of writing one.
  static constexpr std::array<std::string_view, 3> kSaveFiles{Data::kFileName, Achievements::kFileName,
                                                              Settings::kFileName};
  platform::RemoveStaleTemporaryFiles(dir, kSaveFiles);
  KeepAsideIfUnreadable<GameData>(Data::kFileName);
  KeepAsideIfUnreadable<GameAchievements>(Achievements::kFileName);
  KeepAsideIfUnreadable<GameSettings>(Settings::kFileName);
  return true;
}

int ReleaseDataFolder(int exitCode) {
  // What closing cannot write is news for the last line, not for "trying again later".
  save_health::SetFailureListener(nullptr);
  // Every save asked for is on the disk, or known to have failed, before the line is written.
  platform::SaveWorker::Shared().Drain();
  platform::PlayerPrefs::Close();
  const std::vector<save_health::Behind> behind = save_health::BehindFiles();
  if (behind.empty() || playingWithoutSaving) return exitCode;
  std::string line = "torre: not saved when the game closed:";
  for (std::size_t i = 0; i < behind.size(); ++i) {
    line += (i == 0 ? " " : "; ") + behind[i].file + " (" + behind[i].reason + ")";
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  return exitCode == 0 ? 1 : exitCode;
}

}  // namespace torre
