#include "progress/achievements.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "progress/process_store.h"
#include "progress/save_file.h"

namespace torre {
namespace {

using platform::Debug;

void LogError(const std::exception& e) {
  Debug::Log(std::string("Error: ") + e.what());
}

// Same entry for the catalogue: texts, reward and target agree (progress and
// completion are the player's, not the catalogue's).
bool SameEntry(const Achievement& a, const Achievement& b) {
  return a.descripcionEsp == b.descripcionEsp && a.descripcionIng == b.descripcionIng && a.estrellas == b.estrellas &&
         a.objetivo == b.objetivo;
}

// A stored list the game can use as it is: present, with no missing entry.
bool Whole(const std::optional<AchievementList>& stored) {
  return stored && std::none_of(stored->begin(), stored->end(), [](const auto& entry) { return entry == nullptr; });
}

// Merges the stored list into the catalogue's list by index; whether the file needs
// writing again.
bool MergeList(std::string_view name, AchievementList& catalogue, const std::optional<AchievementList>& stored) {
  const std::string prefix = "Achievements/" + std::string(name) + ": ";
  const auto missing = [&] {
    Debug::Log(prefix + "Variable inexistente, creandola.");
    Debug::Log(prefix + "Variable creada.");
    return true;
  };
  if (!stored) return missing();
  const AchievementList& s = *stored;

  bool unchanged = s.size() == catalogue.size();
  for (std::size_t i = 0; unchanged && i < s.size(); ++i) {
    if (!s[i]) return missing();
    unchanged = SameEntry(*s[i], *catalogue[i]);
  }
  if (unchanged) {
    Debug::Log(prefix + "No hay cambios.");
    std::copy(s.begin(), s.end(), catalogue.begin());
    return false;
  }

  Debug::Log(prefix + "Hay cambios, guardando los actuales y agregando nuevos.");
  // A catalogue that shrank has no entry for the stored ones past its end: they are
  // dropped, and the rewritten file no longer holds them.
  const std::size_t merged = std::min(s.size(), catalogue.size());
  for (std::size_t i = 0; i < merged; ++i) {
    if (!s[i]) return missing();
    Achievement& c = *catalogue[i];
    c.progreso = s[i]->progreso;
    // Completed under an older target: still completed only if the progress reaches
    // the new one, and then never shown past it.
    c.completado = s[i]->completado && c.objetivo <= s[i]->progreso;
    if (c.completado) c.progreso = std::min(c.progreso, c.objetivo);
  }
  return true;
}

// A progress or a target that is not a number (only a hand-edited file holds one) would
// complete an entry at once (NaN is below no counter) or show "nan": a progress goes back
// to 0, or to the target of a completed entry, and a target to the catalogue's. Past the
// catalogue's end there is no target to take: the entry counts as missing. Whether
// anything changed.
bool RepairNonFinite(GameAchievements& record) {
  bool changed = false;
  for (std::size_t l = 0; l < Achievements::kLists.size(); ++l) {
    std::optional<AchievementList>& stored = record.*Achievements::kLists[l].member;
    if (!stored) continue;
    std::optional<AchievementList> catalogue;  // built only for a list that needs it
    for (std::size_t i = 0; i < stored->size(); ++i) {
      std::shared_ptr<Achievement>& entry = (*stored)[i];
      if (!entry || (std::isfinite(entry->progreso) && std::isfinite(entry->objetivo))) continue;
      Debug::LogWarning("Achievements/" + std::string(Achievements::kLists[l].name) + ": entry " + std::to_string(i) +
                        " holds a progress or target that is not a number; repaired");
      changed = true;
      if (!std::isfinite(entry->objetivo)) {
        if (!catalogue) catalogue = CatalogueList(l);
        if (i >= catalogue->size()) {
          entry.reset();
          continue;
        }
        entry->objetivo = (*catalogue)[i]->objetivo;
      }
      if (!std::isfinite(entry->progreso)) entry->progreso = entry->completado ? entry->objetivo : 0;
    }
  }
  return changed;
}

}  // namespace

const std::array<Achievements::List, kAchievementListCount> Achievements::kLists{{
    {"levelAchievements", &levelAchievements, &GameAchievements::levelAchievements},
    {"jumpAchievements", &jumpAchievements, &GameAchievements::jumpAchievements},
    {"platformAchievements", &platformAchievements, &GameAchievements::platformAchievements},
    {"consecutivePlatformsAchievements", &consecutivePlatformsAchievements,
     &GameAchievements::consecutivePlatformsAchievements},
    {"dieAchievements", &dieAchievements, &GameAchievements::dieAchievements},
    {"secChancesAchievements", &secChancesAchievements, &GameAchievements::secChancesAchievements},
    {"maxLevelsAchievements", &maxLevelsAchievements, &GameAchievements::maxLevelsAchievements},
    {"daysAchievements", &daysAchievements, &GameAchievements::daysAchievements},
    {"consDaysAchievements", &consDaysAchievements, &GameAchievements::consDaysAchievements},
}};

void Achievements::Save() {
  GameAchievements record;
  for (const List& list : kLists) record.*list.member = *list.entries;
  try {
    WriteSaveFile(kFileName, record);
  } catch (const std::exception& e) {
    LogError(e);
  }
}

void Achievements::Load() {
  std::optional<GameAchievements> read;
  try {
    read = ReadSaveFile<GameAchievements>(kFileName);
  } catch (const std::exception& e) {
    // The lists keep what they hold; the next Save writes a good file.
    LogError(e);
    return;
  }
  if (!read) return;
  RepairNonFinite(*read);
  for (const List& list : kLists) {
    std::optional<AchievementList>& stored = (*read).*list.member;
    // A list the file lacks, or one with a gap, would leave the check and the screens
    // without entries to walk: the list in memory stays.
    if (!Whole(stored)) {
      Debug::Log("Achievements/" + std::string(list.name) + ": Variable incompleta en el archivo, se mantiene.");
      continue;
    }
    *list.entries = std::move(*stored);
  }
}

bool Achievements::FirstTime() {
  return SaveWhenMissing("Achievements", kFileName, "Archivo ya existente.", [] { Save(); });
}

void Achievements::Awake() {
  RegisterOrRemove(instance, *this);
  if (FirstTime() || !SaveFileExists(kFileName)) return;
  MergeStoredFile();
}

void Achievements::MergeStoredFile() {
  Debug::Log("Achievements: Checkeando el archivo existente.");
  std::optional<GameAchievements> stored;
  try {
    stored = ReadSaveFile<GameAchievements>(kFileName);
  } catch (const std::exception& e) {
    // The catalogue stays as built; the next achievement check writes a good file.
    LogError(e);
    return;
  }
  if (!stored) return;
  Debug::Log("Achievements: Datos del archivo existente guardados, comprobando si hay cambios.");
  bool changed = RepairNonFinite(*stored);
  for (const List& list : kLists) changed = MergeList(list.name, *list.entries, (*stored).*list.member) || changed;
  if (changed) Save();
}

void Achievements::ResetProcessState() {
  instance.reset();
  for (std::size_t i = 0; i < kLists.size(); ++i) *kLists[i].entries = CatalogueList(i);
}

}  // namespace torre
