#include <gtest/gtest.h>

#include "ball/orbit.h"
#include "ball/player_collision.h"
#include "game_fixture.h"
#include "platform/ui/text.h"

using testing_support::GameTest;

TEST_F(GameTest, TheFirstTouchAfterTheBannerStartsTheRunAndTheBallBounces) {
  Boot();
  torre::GameManager& run = gm();
  EXPECT_FALSE(run.levelStartUI) << "the banner removed itself";
  EXPECT_EQ(run.totalPlataformas, 17);
  EXPECT_EQ(run.plataformasAct, 8);
  EXPECT_EQ(run.plataformasActivas.size(), 7u) << "the first ring is not in the list";
  loop->Tap(Centre());
  EXPECT_TRUE(run.playerOrbit->enabled());
  EXPECT_FALSE(run.menuUI->activeSelf());
  loop->RunSeconds(3);
  EXPECT_GE(run.saltosHechos, 2) << "the ball bounces on the first ring";
  EXPECT_FALSE(run.playerCollision->isDead);
}

TEST_F(GameTest, TurningTheGapUnderTheBallDropsItThroughAndScores) {
  Boot();
  torre::GameManager& run = gm();
  loop->Tap(Centre());
  // Drag sideways until the ball has fallen through at least one ring.
  const bool passed = loop->RunUntil(
      [&] {
        if (run.plataformasPasadas > 0) return true;
        loop->Drag(Centre(), Centre() + glm::vec2(120, 0), 6);
        return false;
      },
      400);
  ASSERT_TRUE(passed);
  EXPECT_EQ(run.plataformasAct, 9) << "a new ring went in at the bottom";
  EXPECT_GT(std::stoi(run.scoreUI->text), 0);
}
