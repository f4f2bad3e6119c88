/*
 * Builds complete save records in memory, with fixed values, so that tests can encode them, read
 * them back and compare. Each call makes new objects, so a test may change its record without
 * touching another's. The catalogue comes from a table of texts, targets and rewards that is
 * expanded entry by entry, and the settings from literal colour triples. Position carries meaning
 * in both: table rows and triples are assigned to fields by index.
 */
#pragma once
// Realistic records for tests, benchmarks and fuzz seeds: the 98-entry catalogue in
// nine lists as the game builds it, a game-data record with every member set, and a
// settings record whose current pattern is its last used pattern. The interop
// program under tests/interop builds the very same records in C#.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "progress/save_records.h"

namespace torre::fixtures {

// The integers are nonzero and all different, so a member that is lost or swapped with another in
// a round trip shows up in the comparison.
inline GameData SampleGameData() {
  GameData d;
  d.level = 27;
  d.maxScore = 15230;
  d.previousScore = 640;
  d.reinicios = 2;
  d.vidas = 3;
  d.estrellas = 812;
  d.vecesAbierto = 41;
  d.saltosHechos = 9150;
  d.plataformasPasadas = 4480;
  d.maxPlataformasPasadasSeguidas = 17;
  d.vecesMuerto = 133;
  d.segundasOportunidades = 12;
  d.maxLevelsSeguidos = 6;
  d.diasJugados = 19;
  d.diasJugadosSeguidos = 4;
  // 1.4 has no exact binary form, so it also checks that a float's bits come back unchanged.
  d.sensibilidad = 1.4f;
  d.volumen = 0.75f;
  d.ultimoLogin = "03/14/2026 09:26:53";
  d.musica = true;
  d.sombras = true;
  return d;
}

// One row of the catalogue table; both texts share the same entries.
struct ListSpec {
  const char* esp;  // with {} for the target
  const char* ing;
  std::vector<std::pair<int, int>> entries;  // target, reward
};

// Replaces the first {} with the number: "Jump {} times" and 250 give "Jump 250 times". A pattern
// without {} makes replace throw out_of_range, because find then returns npos.
inline std::string Fill(const char* pattern, int n) {
  std::string s(pattern);
  return s.replace(s.find("{}"), 2, std::to_string(n));
}

// The nine lists in file order, each entry's progress set to `progress` of its target
// (clamped), completed when it reaches it.
inline GameAchievements SampleCatalogue(float progress = 0.5f) {
  // The table is static and built once, while the achievements made from it are new on each call.
  // Row order must match the assignments from built[0] to built[8] below; moving a row would put
  // its entries in another field.
  static const std::array<ListSpec, 9> lists{{
      {"Completa {} niveles",
       "Complete {} levels",
       {{1, 1},
        {5, 5},
        {10, 10},
        {15, 15},
        {20, 20},
        {25, 25},
        {30, 30},
        {35, 35},
        {40, 40},
        {45, 45},
        {50, 50},
        {55, 55},
        {60, 60},
        {65, 65},
        {70, 70},
        {75, 75},
        {80, 80},
        {85, 85}}},
      {"Salta {} veces",
       "Jump {} times",
       {{100, 5},
        {250, 10},
        {500, 15},
        {750, 20},
        {1000, 25},
        {1250, 30},
        {1500, 35},
        {1750, 40},
        {2000, 45},
        {2500, 50},
        {3000, 60},
        {5000, 100},
        {10000, 200},
        {15000, 300},
        {20000, 500}}},
      {"Esquiva {} obstáculos",
       "Dodge {} obstacles",
       {{50, 5},
        {150, 15},
        {300, 25},
        {500, 40},
        {750, 50},
        {1000, 60},
        {1500, 70},
        {2000, 80},
        {3000, 100},
        {5000, 150},
        {10000, 200},
        {15000, 300},
        {20000, 500}}},
      {"Esquiva {} obstáculos seguidos",
       "Dodge {} consecutive obstacles",
       {{6, 5}, {8, 15}, {10, 25}, {12, 35}, {14, 45}, {16, 65}, {18, 80}, {20, 100}}},
      {"Muere {} veces", "Die {} times", {{10, 5}, {25, 10}, {50, 15}, {75, 20}, {100, 25}, {150, 40}, {200, 50}}},
      {"Intenta de nuevo un nivel {} veces",
       "Try again a level {} times",
       {{5, 5},
        {10, 10},
        {20, 15},
        {30, 20},
        {50, 30},
        {75, 40},
        {100, 50},
        {125, 75},
        {150, 85},
        {175, 120},
        {200, 150}}},
      {"Completa {} niveles seguidos",
       "Complete {} consecutive levels",
       {{3, 5}, {5, 20}, {7, 35}, {9, 50}, {11, 75}, {13, 100}, {15, 150}, {17, 200}, {19, 300}, {21, 500}}},
      {"Juega {} días distintos",
       "Play {} different days",
       {{3, 5}, {5, 15}, {10, 30}, {15, 40}, {20, 50}, {30, 65}, {45, 110}, {60, 220}}},
      {"Juega {} días seguidos",
       "Play {} consecutive days",
       {{3, 5}, {5, 20}, {10, 50}, {15, 75}, {20, 100}, {30, 120}, {45, 250}, {60, 300}}},
  }};
  std::array<AchievementList, 9> built;
  for (std::size_t l = 0; l < lists.size(); ++l) {
    // Restarts for each list, so the first entry of every list begins without progress.
    int counter = 0;
    for (const auto& [target, reward] : lists[l].entries) {
      auto a = std::make_shared<Achievement>();
      // Only the first list has a target of 1, and its patterns are plural, so that entry gets its
      // own text.
      bool single = l == 0 && target == 1;
      a->descripcionEsp = single ? "Completa 1 nivel" : Fill(lists[l].esp, target);
      a->descripcionIng = single ? "Complete 1 level" : Fill(lists[l].ing, target);
      a->objetivo = static_cast<float>(target);
      // The factor runs 0, 1, 2 and repeats. With the default of 0.5 that gives nothing, half and
      // the whole target: targets 1, 5 and 10 get 0, 2.5 and 10. The fixture thus holds untouched,
      // started and finished entries.
      a->progreso = static_cast<float>(counter++ % 3) * progress * a->objetivo;
      a->estrellas = reward;
      // Derived from the progress so the two can't disagree. With 0.5 the third entry reaches its
      // target exactly, as doubling a half loses nothing in a float, and >= counts that as
      // completed.
      a->completado = a->progreso >= a->objetivo;
      built[l].push_back(std::move(a));
    }
  }
  GameAchievements g;
  // Copying a list copies its shared pointers, not the achievements; built goes out of scope on
  // return and leaves the catalogue as their owner.
  g.levelAchievements = built[0];
  g.jumpAchievements = built[1];
  g.platformAchievements = built[2];
  g.consecutivePlatformsAchievements = built[3];
  g.dieAchievements = built[4];
  g.secChancesAchievements = built[5];
  g.maxLevelsAchievements = built[6];
  g.daysAchievements = built[7];
  g.consDaysAchievements = built[8];
  return g;
}

// The six triples are taken strictly in the order player, plataforma, eje, muerte, gradienteMin,
// gradienteMax. They all have the same type, so the compiler won't notice two that are swapped.
inline std::shared_ptr<ColorPattern> Pattern(std::array<std::array<float, 3>, 6> c) {
  auto p = std::make_shared<ColorPattern>();
  p->player = {c[0].begin(), c[0].end()};
  p->plataforma = {c[1].begin(), c[1].end()};
  p->eje = {c[2].begin(), c[2].end()};
  p->muerte = {c[3].begin(), c[3].end()};
  p->gradienteMin = {c[4].begin(), c[4].end()};
  p->gradienteMax = {c[5].begin(), c[5].end()};
  return p;
}

// Three patterns shown so far; the current one is the last of them (one object).
inline GameSettings SampleSettings() {
  GameSettings s;
  s.usedPatterns = ColorPatternList{
      Pattern({{{1, 0.65f, 0},
                {0.15f, 0.15f, 0.15f},
                {1, 1, 1},
                {0.89f, 0.096f, 0.096f},
                {0.37f, 0.37f, 0.37f},
                {0.87f, 0.87f, 0.87f}}}),
      Pattern({{{0.05098039f, 0.2313726f, 0.4f},
                {0.9333333f, 0.5882353f, 0.2941177f},
                {0.9568627f, 0.827451f, 0.3686275f},
                {0.9764706f, 0.3411765f, 0.2196078f},
                {0.9803922f, 0.9411765f, 0.7921569f},
                {1, 0.9007469f, 0.5235849f}}}),
      Pattern({{{0.6f, 0.5f, 1}, {0.6f, 0.98f, 1}, {1, 1, 0.5f}, {1, 0.58f, 1}, {1, 0.79f, 0.97f}, {1, 1, 0.71f}}}),
  };
  // Copies the pointer and not the pattern, so the list and the current pattern share one object.
  // The round-trip test compares these pointers after reading, and a separate equal pattern would
  // not exercise that. The list must be filled first, since back() needs an element.
  s.currentPattern = s.usedPatterns->back();
  return s;
}

}  // namespace torre::fixtures
