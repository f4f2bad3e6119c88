/*
 * Runs the registered scenes in the headless loop and checks that the scene at build index 0 is
 * still active after 2.95 simulated seconds and has given way to index 1 by 3.05.
 */
#include <gtest/gtest.h>

#include "platform/core/scene_manager.h"
#include "platform/headless/headless_loop.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

class IntroScene : public testing_support::EngineTest {};

TEST_F(IntroScene, HandsOverToBuildIndexOneAfterThreeSeconds) {
  auto& scenes = platform::SceneManager::Get();
  torre::RegisterScenes(scenes);
  platform::HeadlessLoop loop(*engine, clock);
  scenes.LoadNow(0);
  loop.RunSeconds(2.95);
  EXPECT_EQ(scenes.GetActiveScene().buildIndex, 0) << "not before three seconds";
  loop.RunSeconds(0.1);
  EXPECT_EQ(scenes.GetActiveScene().buildIndex, 1);
  EXPECT_EQ(scenes.GetActiveScene().name, torre::kGameScene);
}
