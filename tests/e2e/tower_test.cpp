#include <gtest/gtest.h>

#include <string>

#include "game/level_plan.h"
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

class TowerAtLevel : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(TowerAtLevel, TheFirstRingsComeFromTheDifficultyTableForTheirShareOfTheLevel) {
  const int level = GetParam();
  Boot({}, level);
  torre::GameManager& run = gm();
  ASSERT_EQ(run.totalPlataformas, torre::ClassifyLevel(level).totalPlataformas);
  ASSERT_EQ(run.plataformasActivas.size(), 7u);
  for (std::size_t i = 0; i < run.plataformasActivas.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const torre::TemplateRange range = torre::NormalLevelTemplates(level, n * 100 / run.totalPlataformas);
    const auto [set, index] = TemplateOf(*run.plataformasActivas[i]);
    EXPECT_EQ(set, SetName(range.set)) << "ring " << n;
    EXPECT_GE(index, range.min) << "ring " << n;
    EXPECT_LE(index, range.max) << "ring " << n;
    EXPECT_NEAR(run.plataformasActivas[i]->transform().position().y, -3.0f * static_cast<float>(n), 1e-4)
        << "one platform distance apart";
  }
}

INSTANTIATE_TEST_SUITE_P(NormalLevels, TowerAtLevel, ::testing::Values(1, 9, 13, 33, 68));

TEST_F(GameTest, EasyLevelsTurnEachRingAtMostThirtyDegreesFromTheOneAbove) {
  Boot({}, 2);
  torre::GameManager& run = gm();
  ASSERT_TRUE(run.isNivelFacil);
  float previous = 0;
  for (const auto& ring : run.plataformasActivas) {
    EXPECT_EQ(TemplateOf(*ring).second, 0);
    const float yaw = ring->transform().eulerAngles().y;
    float turn = std::fmod(yaw - previous + 540.0f, 360.0f) - 180.0f;
    EXPECT_LE(std::abs(turn), 30.01f);
    previous = yaw;
  }
}
