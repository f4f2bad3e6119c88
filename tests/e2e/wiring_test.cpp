// The wiring check after the game scene is built: the scene sets every listed reference,
// the check names one left unset, and a test that builds such a scene fails by name.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "scenes/wiring_check.h"

namespace {

using testing_support::GameTest;

class Wiring : public GameTest {};

TEST_F(Wiring, TheGameSceneSetsEveryReferenceItLists) {
  std::vector<std::string> scenes;
  std::vector<std::string> unset;
  torre::wiring::SetReporter([&](const std::string& scene, const std::vector<std::string>& names) {
    scenes.push_back(scene);
    unset.insert(unset.end(), names.begin(), names.end());
  });
  Launch();
  EXPECT_EQ(scenes, std::vector<std::string>{torre::kGameScene}) << "the check ran once, on the game scene";
  EXPECT_TRUE(unset.empty()) << "first unset: " << (unset.empty() ? "" : unset.front());
}

TEST_F(Wiring, NamesEachReferenceLeftUnsetByItsStruct) {
  Launch();
  torre::GameManager& run = gm();
  run.storeTitleUI = {};
  run.achievementSection = {};
  run.disableOnStart.push_back({});  // one unset entry spoils the list
  run.player = {};
  EXPECT_EQ(torre::UnsetGameSceneReferences(run),
            (std::vector<std::string>{"RunState.player", "RunScreens.disableOnStart", "StoreScreens.storeTitleUI",
                                      "AchievementScreens.achievementSection"}));
}

TEST_F(Wiring, AnUnsetReferenceFailsTheTestThatBuiltTheScene) {
  EXPECT_NONFATAL_FAILURE(torre::wiring::Report(torre::kGameScene, {"StoreScreens.storeTitleUI"}),
                          "scene Game left StoreScreens.storeTitleUI unset");
}

}  // namespace
