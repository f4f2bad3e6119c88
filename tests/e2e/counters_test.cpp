// Counters at the top of their 32-bit range stay there: a well-formed save holding
// them plays, and nothing wraps round to a negative value that the next save would keep.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "autoplay/attempt_report.h"
#include "game/score.h"
#include "game_fixture.h"
#include "platform/ui/text.h"
#include "run_helpers.h"

using testing_support::ContactWith;
using testing_support::GameTest;
using testing_support::MakeTrap;

namespace {
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
}

class Counters : public GameTest {};

TEST_F(Counters, AtTheirLimitTheyStayThereThroughALaunchAPassADeathAndACompletion) {
  SeedSave([] {
    for (std::int32_t* counter :
         {&torre::Data::level, &torre::Data::vecesAbierto, &torre::Data::diasJugados, &torre::Data::saltosHechos,
          &torre::Data::plataformasPasadas, &torre::Data::vecesMuerto, &torre::Data::segundasOportunidades,
          &torre::Data::estrellas}) {
      *counter = kMax;
    }
    torre::Data::ultimoLogin.clear();  // the launch counts a day
  });
  Boot();
  torre::GameManager& run = gm();
  EXPECT_EQ(torre::Data::vecesAbierto, kMax);
  EXPECT_EQ(torre::Data::diasJugados, kMax);
  EXPECT_EQ(run.currentLevelUI->text, std::to_string(kMax));

  loop->Tap(Centre());
  loop->RunSeconds(0.5);
  testing_support::Trap smashed = MakeTrap(run, 0.5f);
  run.playerCollision->combo = 3;
  run.playerCollision->detectCollision = true;
  run.playerCollision->OnCollisionEnter(ContactWith(*smashed.segment));
  ASSERT_FALSE(run.playerCollision->isDead);
  EXPECT_EQ(run.scoreUI->gameObject()->GetComponent<torre::Score>()->GetScore(), kMax)
      << "a pass at the top level scores the most a score holds";

  run.saltosHechos = 5;
  run.plataformasPasadas = 5;
  loop->RunSeconds(0.3);
  ASSERT_TRUE(testing_support::LandOnDeath(run) || (loop->RunSeconds(0.3), testing_support::LandOnDeath(run)));
  loop->RunSeconds(0.1);
  EXPECT_EQ(torre::Data::vecesMuerto, kMax);
  EXPECT_EQ(torre::Data::saltosHechos, kMax);
  EXPECT_EQ(torre::Data::plataformasPasadas, kMax);

  run.gameEnded = false;  // as a second chance leaves it
  run.monedasAgarradas = 3;
  run.CompleteLevel();
  EXPECT_EQ(torre::Data::level, kMax);
  EXPECT_EQ(torre::Data::estrellas, kMax);
  const torre::GameData saved = SavedData();
  EXPECT_EQ(saved.level, kMax);
  EXPECT_EQ(saved.vecesMuerto, kMax);
  EXPECT_EQ(saved.estrellas, kMax);
}

// The bot's report names the level that was played, also where completing it cannot
// move the player on.
class ReportedLevel : public GameTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(ReportedLevel, IsTheLevelPlayedUpToTheTopLevel) {
  Boot({}, GetParam());
  torre::AttemptRecord reported;
  torre::AttemptReport report([&](const torre::AttemptRecord& r) { reported = r; });
  gm().CompleteLevel();
  report.Finish();
  EXPECT_EQ(reported.outcome, "complete");
  EXPECT_EQ(reported.level, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, ReportedLevel, ::testing::Values(5, kMax - 1, kMax));

TEST_F(Counters, ALevelBelowOneInTheFileStartsTheGameAtLevelOne) {
  SeedSave([] { torre::Data::level = std::numeric_limits<std::int32_t>::min(); });
  Boot();
  EXPECT_EQ(torre::Data::level, 1);
  EXPECT_EQ(gm().currentLevelUI->text, "1");
}
