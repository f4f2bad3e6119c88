/*
 * Compares two catalogues list by list through pointers to their nine optional lists, and compares
 * entries by content, since decoding builds new objects.
 */
#pragma once
// Two catalogues hold the same lists, entries and nulls.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "progress/save_records.h"

namespace torre {

inline void ExpectSameCatalogue(const GameAchievements& a, const GameAchievements& b) {
  // Both catalogues go through the same lambda, so index l means the same field in each.
  auto lists = [](const GameAchievements& g) {
    return std::vector<const std::optional<AchievementList>*>{
        &g.levelAchievements,     &g.jumpAchievements,
        &g.platformAchievements,  &g.consecutivePlatformsAchievements,
        &g.dieAchievements,       &g.secChancesAchievements,
        &g.maxLevelsAchievements, &g.daysAchievements,
        &g.consDaysAchievements};
  };
  auto la = lists(a), lb = lists(b);
  for (std::size_t l = 0; l < la.size(); ++l) {
    ASSERT_EQ(la[l]->has_value(), lb[l]->has_value()) << "list " << l;
    if (!la[l]->has_value()) continue;
    // Must stay an ASSERT: the loop below indexes both lists by the size of the first. It leaves
    // this helper only, not the calling test.
    ASSERT_EQ((*la[l])->size(), (*lb[l])->size()) << "list " << l;
    for (std::size_t i = 0; i < (*la[l])->size(); ++i) {
      const auto& x = (**la[l])[i];
      const auto& y = (**lb[l])[i];
      ASSERT_EQ(x == nullptr, y == nullptr);
      if (x) {
        EXPECT_EQ(*x, *y) << "list " << l << " entry " << i;
      }
    }
  }
}

}  // namespace torre
