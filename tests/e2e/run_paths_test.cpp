// The run controller's paths from the start screen to the next scene: the back key, the
// stored sensitivity, the coin value, the lost screen and its second chance, and a whole
// tower played to its finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>

#include "autoplay/attempt_report.h"
#include "autoplay/autoplay_bot.h"
#include "ball/orbit.h"
#include "game/level_plan.h"
#include "game/player_collision.h"
#include "game/player_motor.h"
#include "game/second_chance_btn_controller.h"
#include "game_fixture.h"
#include "localisation/strings.h"
#include "platform/adsdk/ads.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run_helpers.h"

using testing_support::GameTest;
using testing_support::LandOnDeath;

namespace {

// Taps here must miss both: on the offer's button the tap would ask for the ad instead of
// restarting the run.
constexpr glm::vec2 kAwayFromThePanels{540, 300};  // below the settings panel and the offer

glm::vec2 CentreOf(const platform::Button& button) {
  return button.gameObject()->GetComponent<platform::RectTransform>()->screenRect().center();
}

// A Ref turns false once its object is destroyed, so a button that went away with its scene counts
// as not shown instead of being dereferenced. The hierarchy check also covers a button that is
// active itself under a hidden parent.
bool Shown(const platform::Ref<platform::Button>& button) {
  return button && button->gameObject()->activeInHierarchy();
}

}  // namespace

// ---- The back key and the settings panel -----------------------------------------

enum class Moment { LevelStartBanner, StartScreen };

struct BackKeyCase {
  const char* name;
  Moment moment;
  int framesHeld;  // an even count: a key that toggled the panel every frame would end with it open
  // True when the press must close the panel and bring the tap-to-start prompt back; false when
  // both must stay as they were.
  bool closes;
};

void PrintTo(const BackKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class BackKey : public GameTest, public ::testing::WithParamInterface<BackKeyCase> {};

// Launch leaves the level-start banner up, while Boot returns after it has gone, so the two cases
// differ only in whether the banner is there when the key is pressed.
TEST_P(BackKey, ClosesTheOpenSettingsPanelUnlessTheBannerIsUp) {
  const BackKeyCase& c = GetParam();
  if (c.moment == Moment::LevelStartBanner) {
    Launch();
    ASSERT_TRUE(gm().levelStartUI);
  } else {
    Boot();
  }
  torre::GameManager& run = gm();
  TapAt(CentreOf(*run.botonConfigUI));
  ASSERT_TRUE(run.configUI->activeSelf()) << "the settings button opens the panel";
  ASSERT_FALSE(run.tapToStartUI->activeSelf());

  platform::InputFeed::KeyDown(platform::KeyCode::Escape);
  PlayFrames(c.framesHeld);
  platform::InputFeed::KeyUp(platform::KeyCode::Escape);
  PlayFrames(1);
  // The panel and the prompt take turns: exactly one of them is active after the press, whichever
  // way the case goes.
  EXPECT_EQ(run.configUI->activeSelf(), !c.closes);
  EXPECT_EQ(run.tapToStartUI->activeSelf(), c.closes);
  EXPECT_FALSE(run.playerOrbit->enabled()) << "the key never starts a run";

  if (c.moment == Moment::LevelStartBanner) {
    // The panel is still open from the ignored press, so closing it now shows that the banner
    // alone held the key back. The Ref empties when the banner is destroyed.
    ASSERT_TRUE(PlayUntil([&] { return !run.levelStartUI; }, 3));
    platform::InputFeed::KeyDown(platform::KeyCode::Escape);
    PlayFrames(1);
    platform::InputFeed::KeyUp(platform::KeyCode::Escape);
    EXPECT_FALSE(run.configUI->activeSelf()) << "once the banner is gone the key works";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, BackKey,
    ::testing::Values(BackKeyCase{"HeldOnTheStartScreen", Moment::StartScreen, 2, true},
                      BackKeyCase{"DuringTheLevelStartBanner", Moment::LevelStartBanner, 2, false}),
    [](const ::testing::TestParamInfo<BackKeyCase>& info) { return std::string(info.param.name); });

// ---- The stored sensitivity ------------------------------------------------------

struct StoredSensitivity {
  float stored;
  float played;  // what the game plays with, and what the file holds after the start
};

void PrintTo(const StoredSensitivity& c, std::ostream* os) {
  *os << std::setprecision(9) << "stored " << c.stored << " -> " << c.played;
}

class SensitivityAtStart : public GameTest, public ::testing::WithParamInterface<StoredSensitivity> {};

TEST_P(SensitivityAtStart, OutsideHalfToTwoIsRepairedToOneAndSaved) {
  const StoredSensitivity& c = GetParam();
  // The value has to be in the file before Boot, because the start is what reads it and repairs
  // it.
  SeedSave([&] { torre::Data::sensibilidad = c.stored; });
  Boot();
  // Exact equality is meant: a value in range passes through untouched, and a repaired one becomes
  // exactly 1. Memory, the ball's orbit and the file must all agree.
  EXPECT_EQ(torre::Data::sensibilidad, c.played);
  EXPECT_EQ(gm().playerOrbit->sensitivityModifier, c.played);
  EXPECT_EQ(SavedData().sensibilidad, c.played) << "the start screen saved the repair";
  const bool logged = std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
    return l.starts_with("GameManager: sensibilidad ") && l.ends_with(" is outside 0.5 to 2; it is back to 1");
  });
  // In these cases played differs from stored exactly when a repair took place: 0.49 is played as
  // 1 and needs a log line, 1.4 is played as 1.4 and must leave none.
  EXPECT_EQ(logged, c.played != c.stored) << "each repair and only a repair is logged";
}

// Both bounds belong to the range. The nextafter values are the closest floats below 0.5 and above
// 2, so a comparison with any tolerance, or one that leaves out the bound itself, fails here.
INSTANTIATE_TEST_SUITE_P(Bounds, SensitivityAtStart,
                         ::testing::Values(StoredSensitivity{0.5f, 0.5f}, StoredSensitivity{2.0f, 2.0f},
                                           StoredSensitivity{1.4f, 1.4f}, StoredSensitivity{0.49f, 1.0f},
                                           StoredSensitivity{2.01f, 1.0f},
                                           StoredSensitivity{std::nextafter(0.5f, 0.0f), 1.0f},
                                           StoredSensitivity{std::nextafter(2.0f, 3.0f), 1.0f}));

// ---- Coins on a completed level --------------------------------------------------

struct CoinCase {
  int level;
  int coins;
  bool bonus;
  // The expected gain in stars, not the total.
  int stars;
};

void PrintTo(const CoinCase& c, std::ostream* os) {
  *os << "level " << c.level << ", " << c.coins << " coins";
}

class CoinValue : public GameTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinValue, BonusLevelsSayBonusAndPayTheSceneValueForACoin) {
  const CoinCase& c = GetParam();
  Boot({}, c.level);
  torre::GameManager& run = gm();
  EXPECT_EQ(run.isNivelBonus, c.bonus);
  EXPECT_EQ(run.bonusLevelUI->gameObject()->activeSelf(), c.bonus) << "the bonus caption";
  EXPECT_EQ(run.bonusLevelUI->text, torre::Strings::BONUS_LEVEL_UI);
  TapAt(Centre());
  // The count is set directly, so no coin has to be caught; CompleteLevel turns it into stars.
  run.monedasAgarradas = c.coins;
  // Only the difference is checked, so stars already held do not matter.
  const int before = torre::Data::estrellas;
  run.CompleteLevel();
  EXPECT_EQ(torre::Data::estrellas - before, c.stars);
  EXPECT_EQ(SavedData().estrellas, before + c.stars);
}

// A coin pays 10 stars on bonus levels 5 and 10, so two coins give 20, and 7 on level 3, so two
// give 14. The case with no coins shows that a bonus level pays nothing by itself.
INSTANTIATE_TEST_SUITE_P(Levels, CoinValue,
                         ::testing::Values(CoinCase{5, 2, true, 20}, CoinCase{10, 1, true, 10}, CoinCase{5, 0, true, 0},
                                           CoinCase{3, 2, false, 14}));

// ---- The lost screen ---------------------------------------------------------------

class LostScreen : public GameTest {
 protected:
  // Starts a run, lands the ball on a deadly segment and waits for the second-chance offer.
  void DieAndWaitForTheOffer() {
    Boot();
    TapAt(Centre());
    // LandOnDeath returns false while the last bounce is too recent, so it is tried again as
    // frames pass until the contact counts.
    ASSERT_TRUE(PlayUntil([&] { return LandOnDeath(gm()); }, 2));
    ASSERT_TRUE(PlayUntil([&] { return Shown(gm().botonSegundaChanceUI); }, 2)) << "the rewarded ad loads at once";
  }
};

TEST_F(LostScreen, TheOfferCountsDownForFourSecondsAndIsGone) {
  DieAndWaitForTheOffer();
  torre::GameManager& run = gm();
  // The reference is read again after the offer has gone, so the test relies on the button being
  // hidden then, not destroyed.
  const platform::Image& ring =
      *run.botonSegundaChanceUI->gameObject()->GetComponent<torre::SecondChanceBtnController>()->circle;
  Play(2.0);
  // Two of the four seconds are used up, which leaves half the ring. The tolerance of 0.02 stands
  // for 0.08 s of the countdown.
  EXPECT_NEAR(ring.fillAmount(), 0.5f, 0.02f);
  // The next two steps close in on the end: 2.0 + 1.9 = 3.9 s still shows the offer, and 0.2 more
  // makes 4.1 s, when it must be gone.
  Play(1.9);
  EXPECT_TRUE(Shown(run.botonSegundaChanceUI));
  Play(0.2);
  EXPECT_FALSE(Shown(run.botonSegundaChanceUI)) << "gone after its four seconds";
  EXPECT_EQ(ring.fillAmount(), 0.0f);
  Play(3);
  EXPECT_FALSE(Shown(run.botonSegundaChanceUI)) << "and it does not come back";
}

struct LostScreenTap {
  const char* name;
  double afterOffer;  // the offer shows 1.5 s after the death; restarts are allowed from 2 s
  bool onTheOffer;
  bool restarts;
};

void PrintTo(const LostScreenTap& c, std::ostream* os) {
  *os << c.name;
}

class LostScreenTaps : public LostScreen, public ::testing::WithParamInterface<LostScreenTap> {};

TEST_P(LostScreenTaps, RestartOnlyAwayFromTheOfferAndAfterTwoSeconds) {
  const LostScreenTap& c = GetParam();
  DieAndWaitForTheOffer();
  torre::GameManager& run = gm();
  Play(c.afterOffer);
  ASSERT_TRUE(Shown(run.botonSegundaChanceUI));
  // A restart reloads the scene and destroys the manager, which empties this Ref. After a tap that
  // restarts, run must not be touched; only the Ref may be asked.
  const platform::Ref<torre::GameManager> before(&run);
  TapAt(c.onTheOffer ? CentreOf(*run.botonSegundaChanceUI) : kAwayFromThePanels);
  EXPECT_EQ(!before, c.restarts);
  if (c.onTheOffer) {
    EXPECT_TRUE(services->ads.panel().covering()) << "the tap asked for the rewarded ad";
  }
}

INSTANTIATE_TEST_SUITE_P(Taps, LostScreenTaps,
                         ::testing::Values(LostScreenTap{"AwayTooEarly", 0.2, false, false},
                                           LostScreenTap{"AwayWhileTheOfferShows", 0.7, false, true},
                                           LostScreenTap{"OnTheOffer", 0.7, true, false}),
                         [](const ::testing::TestParamInfo<LostScreenTap>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LostScreen, ASecondDeathInTheRunOffersNoSecondChanceAndCountsAgain) {
  DieAndWaitForTheOffer();
  torre::GameManager& run = gm();
  TapAt(CentreOf(*run.botonSegundaChanceUI));
  // The revival carries on in the same scene, so run stays valid from here to the second death.
  // The wait has to outlast the rewarded ad.
  ASSERT_TRUE(PlayUntil([&] { return !run.playerCollision->isDead; }, 12)) << "revived after the rewarded ad";
  ASSERT_EQ(torre::Data::vecesMuerto, 1);
  // Totals as they stand before the second death, which must add the run's counters in full: with
  // a total of 3 and a run counter of 5, 8 is expected.
  const int jumps = torre::Data::saltosHechos;
  const int passes = torre::Data::plataformasPasadas;
  // Taken after the revival, so that only a load caused by the second death can change it.
  const int rewardedLoads = services->ads.loadCount(platform::AdFormat::Rewarded);

  Play(0.5);
  ASSERT_TRUE(PlayUntil([&] { return LandOnDeath(run); }, 2));
  EXPECT_EQ(torre::Data::vecesMuerto, 2);
  EXPECT_EQ(torre::Data::saltosHechos, jumps + run.saltosHechos) << "the run's counters are added again";
  EXPECT_EQ(torre::Data::plataformasPasadas, passes + run.plataformasPasadas);
  EXPECT_TRUE(run.youDiedUI->activeSelf());
  EXPECT_FALSE(run.pleasewaitUI->enabled()) << "nothing to wait for";
  // An offer appearing at the usual 1.5 s would still have two of its four seconds left at this
  // point, so the checks below could not miss it. Restarts are allowed by now too.
  Play(3.5);
  EXPECT_FALSE(Shown(run.botonSegundaChanceUI));
  EXPECT_FALSE(run.secondChanceUI->gameObject()->activeSelf());
  EXPECT_FALSE(run.pleasewaitUI->enabled());
  EXPECT_EQ(services->ads.loadCount(platform::AdFormat::Rewarded), rewardedLoads) << "no rewarded ad asked for";
  EXPECT_EQ(torre::Data::segundasOportunidades, 1);
  EXPECT_EQ(SavedData().vecesMuerto, 2);

  const platform::Ref<torre::GameManager> before(&run);
  TapAt(kAwayFromThePanels);
  EXPECT_FALSE(before) << "a tap restarts";
}

// ---- A whole tower -----------------------------------------------------------------

class WholeTower : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(WholeTower, PlayedToItsFinishTheLevelCompletesAndTheNextOneIsSaved) {
  const int level = GetParam();
  Boot({}, level);
  torre::GameManager& run = gm();
  const int stars = torre::Data::estrellas;
  // The bot plays; the shield keeps a deadly segment from ending the run.
  platform::GameObject::Create("AutoplayBot")->AddComponent<torre::AutoplayBot>();
  run.playerCollision->tieneEscudo = true;
  ASSERT_TRUE(PlayUntil([&] { return run.completeLevelUI->activeSelf(); }, 120)) << "the ball reached the finish";

  EXPECT_EQ(run.plataformasPasadas, run.totalPlataformas) << "every ring of the tower passed";
  EXPECT_EQ(run.progressBar->sizeDelta().x, 100.0f);
  EXPECT_EQ(torre::Data::level, level + 1);
  // A copy of what is on disk, which can still be compared after the reload has destroyed run.
  const torre::GameData saved = SavedData();
  EXPECT_EQ(saved.level, level + 1);
  EXPECT_EQ(saved.previousScore, torre::Data::previousScore);
  EXPECT_GT(saved.previousScore, 0);
  EXPECT_EQ(saved.estrellas, stars + run.monedasAgarradas * run.valorMoneda);

  const platform::Ref<torre::GameManager> before(&run);
  // The next level loads by itself once restartDelay is over; the extra 0.1 s carries the test
  // past that moment.
  Play(run.restartDelay + 0.1);
  ASSERT_FALSE(before) << "the next level loaded";
  // The manager is fetched anew, since run refers to the destroyed one.
  torre::GameManager& next = gm();
  PlayFrames(1);
  EXPECT_EQ(next.currentLevelUI->text, std::to_string(level + 1));
  EXPECT_EQ(next.totalPlataformas, torre::ClassifyLevel(level + 1).totalPlataformas);
  // The score carries over: the new level starts from the one saved at the finish.
  EXPECT_EQ(next.scoreUI->text, std::to_string(saved.previousScore));
}

INSTANTIATE_TEST_SUITE_P(NormalAndBonus, WholeTower, ::testing::Values(1, 5));

// ---- The bot never plays one attempt for ever ---------------------------------------

class BotGuard : public GameTest {};

TEST_F(BotGuard, AnAttemptThatCannotEndIsGivenUpAndReportedAsAbandoned) {
  Boot();
  std::vector<std::string> outcomes;
  torre::AttemptReport report([&](const torre::AttemptRecord& r) { outcomes.push_back(r.outcome); });
  engine->AddSystem(&report);
  torre::GameManager& run = gm();
  auto* bot = platform::GameObject::Create(torre::AutoplayBot::kObjectName)->AddComponent<torre::AutoplayBot>();
  // The limit of 5 s lies between the two checks below, at 4 s and at 6 s.
  bot->maxAttemptSeconds = 5;
  // A ball that hovers never reaches a ring: the run can neither end nor go on.
  run.playerMotor->SetEnabled(false);
  run.playerRigidbody->SetUseGravity(false);
  run.playerCollision->SetEnabled(false);
  const platform::Ref<torre::GameManager> before(&run);
  Play(4);
  ASSERT_TRUE(before) << "not given up before its time";
  Play(2);
  EXPECT_FALSE(before) << "the bot restarted the level";
  // The engine was given the address of a local, so the report is taken off before it goes out of
  // scope.
  engine->RemoveSystem(&report);
  // Comparing the whole list also shows that the attempt was reported once and that the restarted
  // one has added nothing yet.
  EXPECT_EQ(outcomes, std::vector<std::string>{"abandoned"});
}
