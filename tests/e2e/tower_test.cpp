#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "autoplay/autoplay_bot.h"
#include "game/level_plan.h"
#include "game/player_collision.h"
#include "game_fixture.h"

using testing_support::GameTest;

namespace {

// "facil_07(Clone)" -> {"facil", 7}
std::pair<std::string, int> TemplateOf(const platform::GameObject& ring) {
  const std::string& name = ring.name;
  const auto underscore = name.find('_');
  return {name.substr(0, underscore), std::stoi(name.substr(underscore + 1, 2))};
}

const char* SetName(torre::TemplateSet set) {
  switch (set) {
    case torre::TemplateSet::Facil: return "facil";
    case torre::TemplateSet::Medio: return "medio";
    case torre::TemplateSet::Dificil: return "dificil";
  }
  return "";
}

}  // namespace

class Tower : public GameTest {
 protected:
  // The bot plays (shielded, so no deadly segment ends the run) until the ball has fallen
  // past `rings` rings, each of which put a new one in at the bottom of the tower.
  void PlayPast(int rings) {
    platform::GameObject::Create("AutoplayBot")->AddComponent<torre::AutoplayBot>();
    gm().playerCollision->tieneEscudo = true;
    ASSERT_TRUE(PlayUntil([&] { return gm().plataformasPasadas >= rings; }, 60));
  }
};

class TowerAtLevel : public Tower, public ::testing::WithParamInterface<int> {
 protected:
  // Every ring in play, by its place n in the tower (its height says which), comes from
  // the table's range for the share of the level built before it.
  void ExpectRingsFromTheTable(int level) {
    torre::GameManager& run = gm();
    for (const auto& ring : run.plataformasActivas) {
      const float y = ring->transform().position().y;
      const int n = static_cast<int>(std::lround(-y / 3.0f));
      EXPECT_NEAR(y, -3.0f * static_cast<float>(n), 1e-4) << "one platform distance apart";
      if (n == 0) {
        EXPECT_EQ(TemplateOf(*ring), std::make_pair(std::string("facil"), 0)) << "every level's first ring";
        continue;
      }
      const torre::TemplateRange range = torre::NormalLevelTemplates(level, n * 100 / run.totalPlataformas);
      const auto [set, index] = TemplateOf(*ring);
      EXPECT_EQ(set, SetName(range.set)) << "ring " << n;
      EXPECT_GE(index, range.min) << "ring " << n;
      EXPECT_LE(index, range.max) << "ring " << n;
    }
  }
};

TEST_P(TowerAtLevel, EveryRingComesFromTheDifficultyTableForItsShareOfTheLevel) {
  const int level = GetParam();
  Boot({}, level);
  torre::GameManager& run = gm();
  ASSERT_EQ(run.totalPlataformas, torre::ClassifyLevel(level).totalPlataformas);
  ASSERT_EQ(run.plataformasActivas.size(), 8u);
  EXPECT_NEAR(run.plataformasActivas.front()->transform().position().y, 0.0f, 1e-4) << "the list starts at ring 0";
  ExpectRingsFromTheTable(level);
  // The rings built during play, long after the start screen read the save file.
  PlayPast(5);
  ASSERT_EQ(run.plataformasAct, 8 + 5);
  ExpectRingsFromTheTable(level);
}

INSTANTIATE_TEST_SUITE_P(NormalLevels, TowerAtLevel, ::testing::Values(1, 9, 13, 33, 68));

TEST_F(Tower, EasyLevelsTurnEachRingAtMostThirtyDegreesFromTheOneAbove) {
  Boot({}, 2);
  torre::GameManager& run = gm();
  ASSERT_TRUE(run.isNivelFacil);
  // Each ring after the list's first turns at most 30 degrees from the one before it.
  const auto expectChain = [&](float previous) {
    const auto& rings = run.plataformasActivas;
    for (std::size_t i = 1; i < rings.size(); ++i) {
      EXPECT_EQ(TemplateOf(*rings[i]).second, 0);
      const float yaw = rings[i]->transform().eulerAngles().y;
      float turn = std::fmod(yaw - previous + 540.0f, 360.0f) - 180.0f;
      EXPECT_LE(std::abs(turn), 30.01f) << "ring " << i;
      previous = yaw;
    }
  };
  // The level's first ring is turned on its own; the chain starts after it, from 0.
  expectChain(0);
  PlayPast(5);
  expectChain(run.plataformasActivas.front()->transform().eulerAngles().y);
}
