#pragma once
// The colour patterns: the fixed catalogue of 14, the balls that bring their own colour,
// and which patterns this cycle has shown and which one paints the scene, remembered in
// game_settings.dat. Process-wide, like the player data: the component only runs the
// start-up check of the file when it is created.
//
// The pattern state is what the file says: SettingsManager loads it before every choice
// and every painting, and saves it after every choice.
#include <memory>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "progress/save_records.h"

namespace torre {

class Settings : public platform::Component {
 public:
  static inline platform::Ref<Settings> instance;
  // The catalogue, in its fixed order; entry 0 opens every cycle. Never changed.
  static const ColorPatternList patterns;
  // The patterns shown in the current cycle, in the order they were chosen.
  static ColorPatternList usedPatterns;
  // The pattern the scene is painted with; normally the same object as the last used one.
  static std::shared_ptr<ColorPattern> currentPattern;
  // Set and read by the frame-rate monitor; not stored.
  static inline bool resolutionChanged = false;

  static constexpr std::string_view kFileName = "game_settings.dat";

  // Writes usedPatterns and currentPattern over the settings file. A failure to write is
  // logged; the state in memory stays.
  static void Save();
  // Replaces usedPatterns and currentPattern by the file's; nothing when there is no file.
  // A file that cannot be read is logged and kept aside (KeepSaveFileAside: the player is
  // told), the state in memory unchanged, as with no file. What it reads is repaired
  // first (Repair).
  static void Load();
  // The ball's own colour for a store ball named `nombre` (exact, case-sensitive), or the
  // current pattern's ball colour for any other name.
  [[nodiscard]] static platform::Color GetColorBolaCustomColor(std::string_view nombre);
  // Whether `nombre` names a ball with a colour of its own.
  [[nodiscard]] static bool HasCustomColor(std::string_view nombre);

  // Writes the start state when the file is missing; true when it was.
  bool FirstTime();
  // Registration and the start-up check of the file.
  void Awake() override;

  // Back to the state of a fresh application run, no component registered (tests).
  static void ResetProcessState();

  // Brings a record read from a file within the catalogue's limits; true when it had to
  // change something. The limits: no null entries and none with a colour that is not a
  // number (both left out, and logged), no two matching used patterns, no more used
  // patterns than the catalogue holds, a current pattern. Of matching entries the most
  // recent one stays (the current pattern is normally the last entry, so it keeps its
  // place and its identity); past the catalogue's size the oldest go (only patterns from
  // outside the catalogue can get there); with no current pattern (or one left out) the
  // last used one is current, or entry 0. Without this a choice could wait forever for a
  // pattern not yet used.
  static bool Repair(GameSettings& record);
};

}  // namespace torre
