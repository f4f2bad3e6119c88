/*
 * Compares every catalogue entry with the lifetime counter of its list and completes those whose
 * target is reached. ComprobarLogros reloads both saved records, walks the kMeasures table and
 * saves both again, filling the queue and totals that the display reads. CountReachedNotCompleted
 * applies the same test to the values in memory without changing them.
 */
#include "progress/achievements_manager.h"

#include <array>

#include "progress/achievements.h"
#include "progress/counters.h"
#include "progress/data.h"

namespace torre {
namespace {

// The lifetime counter each list measures, in catalogue order.
struct Measure {
  AchievementList* list;
  // A function rather than a stored value, so the counter is read after Data::Load has refreshed
  // it.
  float (*counter)();
};

const std::array<Measure, kAchievementListCount> kMeasures{{
    {&Achievements::levelAchievements, [] { return static_cast<float>(Data::level - 1); }},  // levels completed
    {&Achievements::jumpAchievements, [] { return static_cast<float>(Data::saltosHechos); }},
    {&Achievements::platformAchievements, [] { return static_cast<float>(Data::plataformasPasadas); }},
    {&Achievements::consecutivePlatformsAchievements,
     [] { return static_cast<float>(Data::maxPlataformasPasadasSeguidas); }},
    {&Achievements::dieAchievements, [] { return static_cast<float>(Data::vecesMuerto); }},
    {&Achievements::secChancesAchievements, [] { return static_cast<float>(Data::segundasOportunidades); }},
    {&Achievements::maxLevelsAchievements, [] { return static_cast<float>(Data::maxLevelsSeguidos); }},
    {&Achievements::daysAchievements, [] { return static_cast<float>(Data::diasJugados); }},
    {&Achievements::consDaysAchievements, [] { return static_cast<float>(Data::diasJugadosSeguidos); }},
}};

}  // namespace

int AchievementsManager::CountReachedNotCompleted() {
  int reached = 0;
  for (const Measure& measure : kMeasures) {
    const float value = measure.counter();
    for (const auto& entry : *measure.list) reached += !entry->completado && entry->objetivo <= value;
  }
  return reached;
}

// The totals and the queue are added to, not cleared, so a second call on the same component would
// count every entry again.
void AchievementsManager::ComprobarLogros() {
  Achievements::Load();
  Data::Load();
  for (const Measure& measure : kMeasures) {
    const float value = measure.counter();
    for (const auto& entry : *measure.list) {
      Achievement& a = *entry;
      ++totalLogros;
      if (a.completado) {
        ++logrosCompletados;
        continue;
      }
      // Progress follows the counter down as well as up (a broken day streak).
      a.progreso = value;
      // With a target of 100, a counter of 99 leaves the progress at 99, while 100 or 130
      // completes the entry with its progress at 100.
      if (a.objetivo > value) continue;
      ++logrosCompletados;
      a.progreso = a.objetivo;
      a.completado = true;
      completados.push_back(entry);
      // Paid once per entry, because the completed flag set above makes later checks skip it.
      CountUp(Data::estrellas, a.estrellas);
    }
  }
  // The stars are safe before any pop-up shows them.
  Achievements::Save();
  Data::Save();
}

}  // namespace torre
