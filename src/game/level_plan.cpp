/*
 * Decides a tower's length from its level number, and the templates it draws from by level and
 * progress. ClassifyLevel works by arithmetic, while normal levels look up a table row and then
 * one of its progress ranges. The functions keep no state, so the same input gives the same
 * answer.
 */
#include "game/level_plan.h"

#include <algorithm>

namespace torre {

LevelPlan ClassifyLevel(int level) {
  // Tested first, so 15 and 35 are bonus levels although they also fit the easy steps below.
  if (level % 5 == 0) return {LevelKind::Bonus, 25};
  // The easy levels come two, then three, then four levels apart: 2, 4, 7, 11, 15, ...
  const bool easy = level == 2 || level == 4 || level == 7 || (level >= 11 && (level - 11) % 4 == 0);
  if (easy) return {LevelKind::Easy, 50};
  // Level 22 gives 59; the cap takes hold from level 68. Widening first keeps the doubling from
  // overflowing an int.
  return {LevelKind::Normal, static_cast<int>(std::min(2 * static_cast<long long>(level) + 15, 150LL))};
}

namespace {

struct Row {
  int maxLevel;  // the row covers levels up to this one
  TemplateSet set;
  int earlyUntil;  // p <= earlyUntil: early range
  int earlyMin, earlyMax;
  int middleUntil;  // p <= middleUntil: middle range, else late (101: no late part)
  int middleMin, middleMax;
  int lateMin, lateMax;
};

constexpr int kNoLate = 101;

// Rows must stay in ascending maxLevel, since the first that fits is taken.
constexpr Row kRows[] = {
    {2, TemplateSet::Facil, 39, 0, 2, kNoLate, 2, 10, 0, 0},
    {4, TemplateSet::Facil, 29, 0, 2, kNoLate, 2, 10, 0, 0},
    {7, TemplateSet::Facil, 19, 0, 2, kNoLate, 2, 10, 0, 0},
    {9, TemplateSet::Facil, 9, 0, 2, 69, 2, 10, 7, 10},
    {12, TemplateSet::Facil, 39, 3, 10, kNoLate, 7, 10, 0, 0},
    {15, TemplateSet::Medio, 74, 0, 9, kNoLate, 6, 16, 0, 0},
    {19, TemplateSet::Medio, 49, 0, 9, kNoLate, 6, 16, 0, 0},
    {25, TemplateSet::Medio, 19, 0, 9, kNoLate, 6, 16, 0, 0},
    {29, TemplateSet::Dificil, 64, 0, 13, 85, 8, 23, 13, 26},
    {34, TemplateSet::Dificil, 49, 0, 13, 70, 8, 23, 13, 26},
    {1 << 30, TemplateSet::Dificil, 44, 0, 13, 65, 8, 23, 13, 26},
};

}  // namespace

TemplateRange NormalLevelTemplates(int level, int percentBuilt) {
  const Row* row = &kRows[0];
  // The row is stored before the test, so a level above every maxLevel ends on the last one. Level
  // 8 takes the row for 9: at 69 percent it draws from 2 to 10, at 70 from 7 to 10.
  for (const Row& r : kRows) {
    row = &r;
    if (level <= r.maxLevel) break;
  }
  if (percentBuilt <= row->earlyUntil) return {row->set, row->earlyMin, row->earlyMax};
  if (percentBuilt <= row->middleUntil) return {row->set, row->middleMin, row->middleMax};
  return {row->set, row->lateMin, row->lateMax};
}

TemplateRange BonusLevelTemplates(int percentBuilt) {
  return percentBuilt <= 29 ? TemplateRange{TemplateSet::Facil, 0, 2} : TemplateRange{TemplateSet::Facil, 3, 10};
}

}  // namespace torre
