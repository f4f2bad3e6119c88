#pragma once
// The achievement catalogue with the player's progress, process-wide: nine lists, one
// per lifetime counter, built from the catalogue when the program starts and kept in
// game_achievements.dat. The component only runs the start-up steps when it is
// created: the first-run file, and the merge of the stored file into a catalogue that
// may have changed since it was written.
#include <array>
#include <optional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "progress/achievement_catalogue.h"
#include "progress/save_records.h"

namespace torre {

class Achievements : public platform::Component {
 public:
  static inline platform::Ref<Achievements> instance;
  static inline AchievementList levelAchievements = CatalogueList(0);
  static inline AchievementList jumpAchievements = CatalogueList(1);
  static inline AchievementList platformAchievements = CatalogueList(2);
  static inline AchievementList consecutivePlatformsAchievements = CatalogueList(3);
  static inline AchievementList dieAchievements = CatalogueList(4);
  static inline AchievementList secChancesAchievements = CatalogueList(5);
  static inline AchievementList maxLevelsAchievements = CatalogueList(6);
  static inline AchievementList daysAchievements = CatalogueList(7);
  static inline AchievementList consDaysAchievements = CatalogueList(8);

  static constexpr std::string_view kFileName = "game_achievements.dat";

  // One list with its name and its member in the file.
  struct List {
    std::string_view name;
    AchievementList* entries;
    std::optional<AchievementList> GameAchievements::*member;
  };
  // The nine lists in catalogue order, which is the file's.
  static const std::array<List, kAchievementListCount> kLists;

  // Writes game_achievements.dat from the nine lists.
  static void Save();
  // Takes each list the file holds in full; nothing when there is no file.
  static void Load();
  // Writes the fresh catalogue when game_achievements.dat is missing; true when it was.
  bool FirstTime();

  // The start-up steps.
  void Awake() override;

  // Back to the fresh catalogue, no component registered (tests).
  static void ResetProcessState();

 private:
  static void MergeStoredFile();
};

}  // namespace torre
