// The level-complete screen celebrates: the stars the level's coins earned count up
// under the score (a level that earned none shows no count), the challenges the level
// completed and the level that comes next.
#include <gtest/gtest.h>

#include <string>

#include "game/level_stars_count_up.h"
#include "game/player_collision.h"
#include "game_fixture.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "progress/achievements_manager.h"
#include "progress/data.h"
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

// The count shown is what the next start's check completes (and shows one by one).
class CompleteScreenTest : public GameTest {
 protected:
  // The challenges the screen tells of, after completing `level`.
  int CompleteAndReadChallenges(int level) {
    Boot({}, level);
    if (HasFatalFailure()) return -1;
    torre::GameManager& run = gm();
    const int completedBefore = run.am->logrosCompletados;
    TapAt(Centre());
    DropOntoTheFinish(run);
    EXPECT_TRUE(PlayUntil([&] { return run.completeLevelUI->activeSelf(); }, 2.0));
    EXPECT_EQ(run.winScreen_NextLevelUI->text, "NEXT: LEVEL " + std::to_string(level + 1));
    const platform::Text& challenges = *run.winScreen_ChallengesUI;
    const std::string prefix = "Challenges completed: ";
    int told = 0;
    if (challenges.gameObject()->activeSelf()) {
      EXPECT_EQ(challenges.text.substr(0, prefix.size()), prefix);
      told = std::stoi(challenges.text.substr(prefix.size()));
    }
    const platform::Ref<torre::GameManager> finished(&run);
    EXPECT_TRUE(PlayUntil([&] { return !finished; }, 5.0)) << "the next level loads";
    Play(0.1);
    EXPECT_EQ(gm().am->logrosCompletados, completedBefore + told) << "the next start completes what the screen told";
    return told;
  }
};

TEST_F(CompleteScreenTest, TheFirstLevelsChallengeIsToldWithTheNextLevel) {
  EXPECT_GT(CompleteAndReadChallenges(1), 0);
}

TEST_F(CompleteScreenTest, ALevelThatCompletesNoChallengeTellsNone) {
  EXPECT_EQ(CompleteAndReadChallenges(3), 0);
}
