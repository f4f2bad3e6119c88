/*
 * Drives a run through the headless loop with taps and drags and reads the results from the run
 * controller, its widgets and the static player data. Boot brings a test to the start screen with
 * the banner gone; the banner test sets up services, loop and scenes itself to catch the moment
 * before that. A restart replaces the controller, so it has to be fetched again with gm() after
 * each reload.
 */
#include <gtest/gtest.h>

#include "ball/orbit.h"
#include "game/player_collision.h"
#include "game_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using testing_support::GameTest;

TEST_F(GameTest, TheFirstTouchAfterTheBannerStartsTheRunAndTheBallBounces) {
  Boot();
  torre::GameManager& run = gm();
  EXPECT_FALSE(run.levelStartUI) << "the banner removed itself";
  EXPECT_EQ(run.totalPlataformas, 17);
  EXPECT_EQ(run.plataformasAct, 8);
  EXPECT_EQ(run.plataformasActivas.size(), 8u) << "the first ring is in play like the others";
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
  // Two rings passed one at a time on level 1 give 1 + 1 = 2; in a single fall they would give 1 +
  // 2 = 3, and this product would not hold.
  EXPECT_EQ(std::stoi(run.scoreUI->text), torre::Data::level * run.plataformasPasadas)
      << "each ring of a fall scores the level times its place in the fall; this one fell one at a time";
  // The bar is 100 wide when full and the tower has 17 rings, so one ring crossed makes it about
  // 5.88.
  EXPECT_NEAR(run.progressBar->sizeDelta().x, 100.0f / 17 * static_cast<float>(run.plataformasCruzadas), 1e-3);
}

TEST_F(GameTest, TouchesDuringTheBannerAndOverButtonsNeverStartTheRun) {
  // Boot would wait until the banner is gone, so its steps are made by hand; the scenes are
  // registered before scene 0 is loaded.
  services = std::make_unique<torre::PlatformServices>(*engine, platform::AdNetworkSettings{});
  loop = std::make_unique<platform::HeadlessLoop>(*engine, clock);
  torre::RegisterScenes(platform::SceneManager::Get());
  platform::SceneManager::Get().LoadNow(0);
  loop->RunSeconds(3.2);
  torre::GameManager& run = gm();
  ASSERT_TRUE(run.levelStartUI) << "the banner is still up";
  loop->Tap(Centre());
  EXPECT_FALSE(run.playerOrbit->enabled());
  loop->RunSeconds(2);
  ASSERT_FALSE(run.levelStartUI);
  const glm::vec2 config =
      run.botonConfigUI->gameObject()->GetComponent<platform::RectTransform>()->screenRect().center();
  loop->Tap(config);
  EXPECT_FALSE(run.playerOrbit->enabled()) << "a touch on a button is the button's";
  EXPECT_TRUE(run.configUI->activeSelf()) << "and the button did its job";
}

TEST_F(GameTest, EveryThirdRestartShowsTheInterstitialAndQuittingResetsTheCounters) {
  Boot();
  for (int restart = 1; restart <= 3; ++restart) {
    torre::GameManager& run = gm();
    // Empties when the reload destroys the old controller, which tells a restart carried out from
    // one still waiting for the ad.
    const platform::Ref<torre::GameManager> before(&run);
    run.Restart();
    EXPECT_EQ(torre::Data::reinicios, restart);
    loop->RunFrames(2);
    if (restart < 3) {
      EXPECT_FALSE(before) << "restart " << restart << " reloads at once";
    } else {
      EXPECT_TRUE(before) << "the third waits for the interstitial";
      loop->RunSeconds(6);  // the ad's countdown, then the application resumes
      EXPECT_EQ(torre::Data::reinicios, 0);
    }
    loop->RunSeconds(2.5);
  }
  // Any value but zero will do, so that the reset on quitting can be seen.
  torre::Data::previousScore = 55;
  engine->SendApplicationQuit();
  EXPECT_EQ(torre::Data::previousScore, 0);
  EXPECT_EQ(torre::Data::reinicios, 0);
}
