/*
 * Pins the rules that turn a level number into a kind, a length and the range of ring templates it
 * may draw from. The first test walks levels 1 to 80 through ClassifyLevel; the second samples the
 * template tables by level and by percent of the level already built. No engine or scene is
 * needed, as the functions are called with plain numbers. The expected values are written out
 * here, so a change of the tables has to be made in both places.
 */
#include "game/level_plan.h"

#include <gtest/gtest.h>

#include <set>

using torre::ClassifyLevel;
using torre::LevelKind;

TEST(LevelPlan, KindAndLengthForLevelsOneToEighty) {
  const std::set<int> easy{2, 4, 7, 11, 19, 23, 27, 31, 39, 43, 47, 51, 59, 63, 67, 71, 79};
  for (int level = 1; level <= 80; ++level) {
    const auto plan = ClassifyLevel(level);
    // Multiples of five are tested first because bonus wins over easy; that is why 15 is not in
    // the set above.
    if (level % 5 == 0) {
      EXPECT_EQ(plan.kind, LevelKind::Bonus) << level;
      EXPECT_EQ(plan.totalPlataformas, 25) << level;
    } else if (easy.contains(level)) {
      EXPECT_EQ(plan.kind, LevelKind::Easy) << level;
      EXPECT_EQ(plan.totalPlataformas, 50) << level;
    } else {
      EXPECT_EQ(plan.kind, LevelKind::Normal) << level;
      // Level 66 gives 2 * 66 + 15 = 147; level 68 would give 151 and is cut to 150.
      EXPECT_EQ(plan.totalPlataformas, std::min(2 * level + 15, 150)) << level;
    }
  }
  EXPECT_EQ(ClassifyLevel(1).totalPlataformas, 17);
  EXPECT_EQ(ClassifyLevel(3).totalPlataformas, 21);
  EXPECT_EQ(ClassifyLevel(66).totalPlataformas, 147);
  EXPECT_EQ(ClassifyLevel(68).totalPlataformas, 150);
  EXPECT_EQ(ClassifyLevel(15).kind, LevelKind::Bonus) << "in the easy sequence, but bonus comes first";
}

TEST(LevelPlan, DifficultyTableRanges) {
  using torre::TemplateSet;
  struct Case {
    int level, percent;
    TemplateSet set;
    int min, max;
  };
  // Several pairs sit on both sides of a border, such as level 9 at 69 and 70 percent, where the
  // lowest template rises from 2 to 7.
  for (const Case& c : {Case{1, 35, TemplateSet::Facil, 0, 2},      Case{1, 41, TemplateSet::Facil, 2, 10},
                        Case{3, 29, TemplateSet::Facil, 0, 2},      Case{3, 30, TemplateSet::Facil, 2, 10},
                        Case{6, 19, TemplateSet::Facil, 0, 2},      Case{8, 9, TemplateSet::Facil, 0, 2},
                        Case{9, 69, TemplateSet::Facil, 2, 10},     Case{9, 70, TemplateSet::Facil, 7, 10},
                        Case{12, 39, TemplateSet::Facil, 3, 10},    Case{12, 40, TemplateSet::Facil, 7, 10},
                        Case{13, 74, TemplateSet::Medio, 0, 9},     Case{14, 75, TemplateSet::Medio, 6, 16},
                        Case{17, 50, TemplateSet::Medio, 6, 16},    Case{21, 19, TemplateSet::Medio, 0, 9},
                        Case{26, 64, TemplateSet::Dificil, 0, 13},  Case{28, 85, TemplateSet::Dificil, 8, 23},
                        Case{29, 86, TemplateSet::Dificil, 13, 26}, Case{33, 70, TemplateSet::Dificil, 8, 23},
                        Case{34, 71, TemplateSet::Dificil, 13, 26}, Case{36, 45, TemplateSet::Dificil, 8, 23},
                        Case{200, 66, TemplateSet::Dificil, 13, 26}}) {
    const auto range = torre::NormalLevelTemplates(c.level, c.percent);
    EXPECT_EQ(range.set, c.set) << c.level << " at " << c.percent;
    EXPECT_EQ(range.min, c.min) << c.level << " at " << c.percent;
    EXPECT_EQ(range.max, c.max) << c.level << " at " << c.percent;
  }
  EXPECT_EQ(torre::BonusLevelTemplates(28).max, 2);
  EXPECT_EQ(torre::BonusLevelTemplates(32).min, 3);
}
