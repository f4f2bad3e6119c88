#include "themes/settings.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "progress/process_store.h"
#include "progress/save_file.h"
#include "themes/color_pattern.h"

namespace torre {
namespace {

using platform::Debug;

// Whether every channel the game reads of the pattern's colours is a number: NaN or an
// infinity (only a hand-edited file holds one) paints nothing a player could see, and
// never matches another pattern.
bool Paintable(const ColorPattern& p) {
  for (const std::vector<float>* rgb :
       {&p.player, &p.plataforma, &p.eje, &p.muerte, &p.gradienteMin, &p.gradienteMax}) {
    for (std::size_t i = 0; i < rgb->size() && i < 3; ++i) {
      if (!std::isfinite((*rgb)[i])) return false;
    }
  }
  return true;
}

}  // namespace

void Settings::Save() {
  GameSettings record;
  record.usedPatterns = usedPatterns;
  record.currentPattern = currentPattern;
  try {
    WriteSaveFile(kFileName, record);
  } catch (const std::exception& e) {
    Debug::Log(std::string("Error: ") + e.what());
  }
}

void Settings::Load() {
  std::optional<GameSettings> read;
  try {
    read = ReadSaveFile<GameSettings>(kFileName);
  } catch (const std::exception& e) {
    // As the other saves: the player's file is kept, the choice goes on from memory, and
    // the next save writes a good file (or fails, and says so).
    Debug::Log(std::string("Error: ") + e.what());
    KeepSaveFileAside(kFileName, e.what());
    return;
  }
  if (!read) return;
  Repair(*read);
  usedPatterns = std::move(*read->usedPatterns);
  currentPattern = std::move(read->currentPattern);
}

bool Settings::Repair(GameSettings& record) {
  bool changed = false;
  if (!record.usedPatterns) {
    record.usedPatterns.emplace();
    changed = true;
  }
  ColorPatternList& used = *record.usedPatterns;
  const auto unpaintable = [](const std::shared_ptr<ColorPattern>& p) { return p && !Paintable(*p); };
  if (std::any_of(used.begin(), used.end(), unpaintable) || unpaintable(record.currentPattern)) {
    Debug::LogWarning(std::string("Settings: ") + std::string(kFileName) +
                      " holds a colour that is not a number; its pattern is left out");
    std::replace_if(used.begin(), used.end(), unpaintable, nullptr);
    if (unpaintable(record.currentPattern)) record.currentPattern = nullptr;
  }
  // Walking from the newest, an entry stays when nothing newer matches it.
  ColorPatternList kept;
  for (auto it = used.rbegin(); it != used.rend(); ++it) {
    const std::shared_ptr<ColorPattern>& entry = *it;
    const bool repeated =
        !entry || std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return SamePattern(*k, *entry); });
    if (repeated || kept.size() == patterns.size()) {
      changed = true;
      continue;
    }
    kept.push_back(entry);
  }
  std::reverse(kept.begin(), kept.end());
  used = std::move(kept);
  if (!record.currentPattern) {
    record.currentPattern = used.empty() ? patterns.front() : used.back();
    changed = true;
  }
  return changed;
}

bool Settings::FirstTime() {
  return SaveWhenMissing("Settings", kFileName, "Archivo ya existente.", [] { Save(); });
}

void Settings::Awake() {
  RegisterOrRemove(instance, *this);
  if (FirstTime() || !SaveFileExists(kFileName)) return;
  Debug::Log("Settings: Checkeando el archivo existente.");
  // A file that does not read as a whole record, or one that breaks the catalogue's
  // limits, is written again: otherwise the palette would stay stuck on what memory
  // holds, since every choice starts by reading the file. A file that does not read
  // (cut short, empty, not a settings file, not to be opened) is kept aside first, its
  // error logged unless it was cut short, and the state in memory (the start values) is
  // written; a save that fails there is told. One beyond the limits keeps what can be
  // kept of its cycle.
  bool rewrite = false;
  try {
    std::optional<GameSettings> read = ReadSaveFile<GameSettings>(kFileName);
    if (read && Repair(*read)) {
      usedPatterns = std::move(*read->usedPatterns);
      currentPattern = std::move(read->currentPattern);
      rewrite = true;
    }
  } catch (const std::exception& e) {
    const auto* format = dynamic_cast<const nrbf::FormatError*>(&e);
    if (!format || !format->truncated()) Debug::Log(std::string("Error: ") + e.what());
    KeepSaveFileAside(kFileName, e.what());
    rewrite = true;
  }
  if (!rewrite) {
    Debug::Log("Settings: No hay cambios.");
    return;
  }
  Debug::Log("Settings: Hay cambios, guardando nuevo archivo.");
  Save();
  Debug::Log("Settings: Archivo guardado.");
}

void Settings::ResetProcessState() {
  instance.reset();
  usedPatterns = {patterns.front()};
  currentPattern = patterns.front();
  resolutionChanged = false;
}

}  // namespace torre
