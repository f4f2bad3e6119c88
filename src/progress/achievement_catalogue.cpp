/*
 * Builds achievement lists from constant tables. Each goal table pairs targets with star rewards,
 * each row of the list table joins one goal table to its Spanish and English patterns, and
 * CatalogueList turns a row into entry objects with the target written into both texts. A row's
 * position is the list number callers pass. Position inside a goal table matters too, because the
 * stored file is merged by index: a goal inserted between targets 5 and 10 would receive the
 * progress saved for 10.
 */
#include "progress/achievement_catalogue.h"

#include <array>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torre {
namespace {

struct Goal {
  int target;
  int reward;
};

// Texts with "{}" where the target goes.
struct ListSpec {
  std::string_view esp;
  std::string_view ing;
  std::span<const Goal> goals;
};

// The level list pays as many stars as levels; the other rewards were tuned by hand.
constexpr Goal kLevels[] = {{1, 1},   {5, 5},   {10, 10}, {15, 15}, {20, 20}, {25, 25}, {30, 30}, {35, 35}, {40, 40},
                            {45, 45}, {50, 50}, {55, 55}, {60, 60}, {65, 65}, {70, 70}, {75, 75}, {80, 80}, {85, 85}};
constexpr Goal kJumps[] = {{100, 5},   {250, 10},   {500, 15},    {750, 20},    {1000, 25},
                           {1250, 30}, {1500, 35},  {1750, 40},   {2000, 45},   {2500, 50},
                           {3000, 60}, {5000, 100}, {10000, 200}, {15000, 300}, {20000, 500}};
constexpr Goal kPlatforms[] = {{50, 5},      {150, 15},    {300, 25},   {500, 40},   {750, 50},
                               {1000, 60},   {1500, 70},   {2000, 80},  {3000, 100}, {5000, 150},
                               {10000, 200}, {15000, 300}, {20000, 500}};
constexpr Goal kConsecutivePlatforms[] = {{6, 5}, {8, 15}, {10, 25}, {12, 35}, {14, 45}, {16, 65}, {18, 80}, {20, 100}};
constexpr Goal kDeaths[] = {{10, 5}, {25, 10}, {50, 15}, {75, 20}, {100, 25}, {150, 40}, {200, 50}};
constexpr Goal kSecondChances[] = {{5, 5},    {10, 10},  {20, 15},  {30, 20},   {50, 30},  {75, 40},
                                   {100, 50}, {125, 75}, {150, 85}, {175, 120}, {200, 150}};
constexpr Goal kConsecutiveLevels[] = {{3, 5},    {5, 20},   {7, 35},   {9, 50},   {11, 75},
                                       {13, 100}, {15, 150}, {17, 200}, {19, 300}, {21, 500}};
constexpr Goal kDays[] = {{3, 5}, {5, 15}, {10, 30}, {15, 40}, {20, 50}, {30, 65}, {45, 110}, {60, 220}};
constexpr Goal kConsecutiveDays[] = {{3, 5}, {5, 20}, {10, 50}, {15, 75}, {20, 100}, {30, 120}, {45, 250}, {60, 300}};

// Rows must stay in the order of Achievements::kLists, whose reset passes its own index as the
// list number. An extra row fails to compile, but a missing one leaves an empty row at the end and
// so an empty list. Being constexpr, the table is ready before the static lists of Achievements
// are built from it.
constexpr std::array<ListSpec, kAchievementListCount> kLists{{
    {"Completa {} niveles", "Complete {} levels", kLevels},
    {"Salta {} veces", "Jump {} times", kJumps},
    {"Esquiva {} obstáculos", "Dodge {} obstacles", kPlatforms},
    {"Esquiva {} obstáculos seguidos", "Dodge {} consecutive obstacles", kConsecutivePlatforms},
    {"Muere {} veces", "Die {} times", kDeaths},
    {"Intenta de nuevo un nivel {} veces", "Try again a level {} times", kSecondChances},
    {"Completa {} niveles seguidos", "Complete {} consecutive levels", kConsecutiveLevels},
    {"Juega {} días distintos", "Play {} different days", kDays},
    {"Juega {} días seguidos", "Play {} consecutive days", kConsecutiveDays},
}};

// Replaces the first "{}" only: "Jump {} times" with 250 gives "Jump 250 times". A pattern without
// "{}" makes replace throw std::out_of_range.
std::string Fill(std::string_view pattern, int target) {
  std::string text(pattern);
  return text.replace(text.find("{}"), 2, std::to_string(target));
}

}  // namespace

AchievementList CatalogueList(std::size_t list) {
  if (list >= kLists.size()) throw std::out_of_range("no achievement list " + std::to_string(list));
  const ListSpec& spec = kLists[list];
  AchievementList entries;
  entries.reserve(spec.goals.size());
  for (const Goal& goal : spec.goals) {
    // Entries are shared pointers so that the completion queue can hold the same object as the
    // list.
    auto entry = std::make_shared<Achievement>();
    // The one entry whose texts are singular.
    const bool firstLevel = list == 0 && goal.target == 1;
    // The merge compares texts, reward and target with the stored file, so rewording a pattern
    // makes the next start write an existing file again.
    entry->descripcionEsp = firstLevel ? std::string("Completa 1 nivel") : Fill(spec.esp, goal.target);
    entry->descripcionIng = firstLevel ? std::string("Complete 1 level") : Fill(spec.ing, goal.target);
    entry->progreso = 0;
    entry->objetivo = static_cast<float>(goal.target);
    entry->estrellas = goal.reward;
    entry->completado = false;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace torre
