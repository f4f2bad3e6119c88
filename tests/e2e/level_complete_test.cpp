// The level-complete screen celebrates: the stars the level's coins earned count up
// under the score, and a level that earned none shows no count.
#include <gtest/gtest.h>

#include <string>

#include "game/level_stars_count_up.h"
#include "game/player_collision.h"
#include "game_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "shared/tags.h"

using testing_support::GameTest;

namespace {

// Puts the ball just above the finish, so the level completes in a moment.
void DropOntoTheFinish(torre::GameManager& run) {
  run.plataformasAct = run.totalPlataformas;
  const float finishHeight = run.alturaPlataforma;
  run.NuevaPlataforma();
  glm::vec3 at = run.player->transform().position();
  at.y = finishHeight + 1.0f;
  run.player->transform().SetPosition(at);
  run.playerRigidbody->SetVelocity(glm::vec3(0));
}

int Shown(const torre::LevelStarsCountUp& counter) {
  return std::stoi(counter.count->text.substr(1));
}

}  // namespace

TEST_F(GameTest, TheLevelsStarsCountUpOnTheCompleteScreen) {
  Boot();
  torre::GameManager& run = gm();
  TapAt(Centre());
  run.monedasAgarradas = 3;
  const int earned = 3 * run.valorMoneda;
  ASSERT_GT(earned, 3);
  DropOntoTheFinish(run);
  ASSERT_TRUE(PlayUntil([&] { return run.completeLevelUI->activeSelf(); }, 2.0)) << "the ball reached the finish";
  const auto* counter = run.completeLevelUI->GetComponent<torre::LevelStarsCountUp>();
  ASSERT_NE(counter, nullptr);
  ASSERT_TRUE(counter->row->activeInHierarchy());
  Play(0.2);
  EXPECT_GT(Shown(*counter), 0);
  EXPECT_LT(Shown(*counter), earned) << "still counting";
  Play(1.0);
  EXPECT_EQ(counter->count->text, "+" + std::to_string(earned));
}

TEST_F(GameTest, ALevelWithoutCoinsShowsNoStarCount) {
  Boot();
  torre::GameManager& run = gm();
  TapAt(Centre());
  ASSERT_FALSE(run.isNivelBonus);
  run.monedasAgarradas = 0;
  DropOntoTheFinish(run);
  ASSERT_TRUE(PlayUntil([&] { return run.completeLevelUI->activeSelf(); }, 2.0));
  EXPECT_FALSE(run.completeLevelUI->GetComponent<torre::LevelStarsCountUp>()->row->activeSelf());
}
