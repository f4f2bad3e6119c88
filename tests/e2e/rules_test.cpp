// The contact rules and the run's end, driven in the real game scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ball/orbit.h"
#include "ball/plataforma_controller.h"
#include "game/object_pooler.h"
#include "game/player_collision.h"
#include "game/player_motor.h"
#include "game/score.h"
#include "game/second_chance_btn_controller.h"
#include "game_fixture.h"
#include "localisation/strings.h"
#include "platform/animation/animation.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/data.h"
#include "run_helpers.h"
#include "scenes/game_templates.h"
#include "scenes/ring_templates.h"

using platform::GameObject;
using testing_support::ContactWith;
using testing_support::GameTest;
using testing_support::MakeTrap;
using testing_support::Trap;

namespace {

// The turn between two yaws, in (-180, 180].
float torre_test_yaw_delta(float from, float to) {
  // Adding 540 keeps the dividend positive for yaws in [0, 360), and the remainder minus 180 gives
  // the short way round. From 350 to 0: 0 - 350 + 540 = 190, and 190 - 180 = 10, not -350.
  float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  return d;
}

}  // namespace

// Most tests here set the ball's state by hand and pass it a made contact, so a rule is checked
// without waiting for the physics to produce that exact case.
class Rules : public GameTest {
 protected:
  void StartRun() {
    Boot();
    loop->Tap(Centre());
    loop->RunSeconds(0.5);  // past the double-touch window of the last bounce
  }
  // Resolved through gm() at each call, so after a reload it gives the new scene's ball, while a
  // reference kept from before would dangle.
  torre::PlayerCollision& ball() { return *gm().playerCollision; }
};

TEST_F(Rules, ADeadlySegmentKillsAtComboTwoAndIsSmashedAtComboThree) {
  StartRun();
  torre::GameManager& run = gm();
  Trap first = MakeTrap(run, 0.5f);
  const int scoreBefore = run.scoreUI->gameObject()->GetComponent<torre::Score>()->GetScore();
  ball().combo = 3;
  // Opens the gate that lets a contact count. A contact that arrives while it is closed is
  // ignored, and the test would then check nothing.
  ball().detectCollision = true;
  ball().OnCollisionEnter(ContactWith(*first.segment));
  EXPECT_FALSE(ball().isDead) << "three rings in one fall smash even a deadly segment";
  EXPECT_FALSE(first.ring->activeSelf()) << "the smashed ring is gone";
  // The smash pays level * 4 for a combo of 3, which is 4 points on level 1.
  EXPECT_EQ(run.scoreUI->gameObject()->GetComponent<torre::Score>()->GetScore(), scoreBefore + torre::Data::level * 4);
  EXPECT_EQ(ball().combo, 0) << "and the ball bounced";

  // Moves past the window after the bounce above. A touch inside that window lifts the ball
  // instead of counting as a landing, so the second segment could not kill.
  loop->RunSeconds(0.3);
  Trap second = MakeTrap(run, 0.5f);
  ball().combo = 2;
  ball().detectCollision = true;
  ball().OnCollisionEnter(ContactWith(*second.segment));
  EXPECT_TRUE(ball().isDead);
  // The run remembers which segment killed the ball.
  EXPECT_EQ(run.lastCollision.gameObject.get(), second.segment);
}

TEST_F(Rules, AContactFromTheSideTurnsTheRingTenDegrees) {
  StartRun();
  torre::GameManager& run = gm();
  Trap side = MakeTrap(run, 0.1f);  // centre not above origin + 0.3
  const float before = side.ring->transform().eulerAngles().y;
  ball().detectCollision = true;
  ball().OnCollisionEnter(ContactWith(*side.segment));
  // The segment is as deadly as in the other tests and the combo is not raised, so it is the side
  // contact alone that spares the ball.
  EXPECT_FALSE(ball().isDead);
  // Only the size of the turn is checked, not its direction. The helper keeps a turn across 0
  // degrees, such as 355 to 5, at 10 rather than 350.
  const float turned = std::abs(torre_test_yaw_delta(before, side.ring->transform().eulerAngles().y));
  EXPECT_NEAR(turned, 10, 0.01);
}

TEST_F(Rules, OnlyOneEventCountsPerFrame) {
  StartRun();
  torre::GameManager& run = gm();
  Trap a = MakeTrap(run, 0.5f);
  Trap b = MakeTrap(run, 0.5f);
  // Retagged as safe segments, so a contact that counts is a bounce and shows in saltosHechos
  // instead of ending the run.
  a.segment->tag = "Plataforma";
  b.segment->tag = "Plataforma";
  ball().detectCollision = true;
  const int bounces = run.saltosHechos;
  ball().OnCollisionEnter(ContactWith(*a.segment));
  ball().OnCollisionEnter(ContactWith(*b.segment));
  EXPECT_EQ(run.saltosHechos, bounces + 1) << "the second contact of the frame has no effect";
  // The wait covers two conditions: at least one frame has to pass for the gate, and the bounce
  // window has to close. detectCollision is not set by hand here, so the game itself must have
  // opened it again.
  loop->RunSeconds(0.3);
  ball().OnCollisionEnter(ContactWith(*b.segment));
  EXPECT_EQ(run.saltosHechos, bounces + 2) << "the gate opens again on the next frame";
}

// A ball that comes straight back after each lift (a boost pickup over the landing ring
// of a second chance did this) is lifted only within the window after its last bounce,
// then bounces; it was lifted for ever.
TEST_F(Rules, LiftsAfterATooEarlyTouchEndWhenTheBounceWindowCloses) {
  StartRun();
  torre::GameManager& run = gm();
  Trap ring = MakeTrap(run, 0.5f);
  ring.segment->tag = "Plataforma";
  ball().detectCollision = true;
  ball().OnCollisionEnter(ContactWith(*ring.segment));
  const int bounces = run.saltosHechos;
  int lifts = 0;
  // At most 10 touches, 0.05 seconds apart, cover half a second. The limit ends the loop even if
  // the ball were lifted at every touch, and the check on the bounces then fails.
  for (int touch = 0; touch < 10 && run.saltosHechos == bounces; ++touch) {
    loop->RunSeconds(0.05);
    // Brings the segment back under the ball before every touch, since the ball has moved during
    // the wait and a lift takes it well away from the ring.
    ring.segment->transform().SetPosition(run.player->transform().position() - glm::vec3(0, 0.5f, 1.6f));
    const float before = run.player->transform().position().y;
    ball().OnCollisionEnter(ContactWith(*ring.segment));
    // No frame runs between the two readings, so a rise of more than 1 comes from the contact
    // handler itself and not from the ball's flight.
    if (run.player->transform().position().y > before + 1.0f) ++lifts;
  }
  EXPECT_GE(lifts, 2) << "touches too soon after the bounce lift the ball";
  // The loop stops at the first new bounce, so this fails only when no touch in the whole half
  // second bounced.
  EXPECT_EQ(run.saltosHechos, bounces + 1) << "the first touch past the window bounces";
}

TEST_F(Rules, CompletionPaysSevenStarsACoinAdvancesAndCarriesTheScore) {
  StartRun();
  torre::GameManager& run = gm();
  run.monedasAgarradas = 3;
  // Setting the label is enough to set the score: completion has to take the 120 from here, both
  // for previousScore and for the text of the complete screen.
  run.scoreUI->text = "120";
  const int stars = torre::Data::estrellas;
  run.CompleteLevel();
  // 3 coins at 7 stars each make 21.
  EXPECT_EQ(torre::Data::estrellas, stars + 21);
  EXPECT_EQ(torre::Data::level, 2);
  EXPECT_EQ(torre::Data::previousScore, 120);
  EXPECT_TRUE(run.completeLevelUI->activeSelf());
  EXPECT_EQ(run.completeScoreUI->text, torre::Strings::COMPLETE_SCORE_UI + "120");
  // The reference turns false once the manager is destroyed, which is how the reload is seen.
  // After that, run must not be used.
  const platform::Ref<torre::GameManager> before(&run);
  loop->RunSeconds(2.1);  // restartDelay
  EXPECT_FALSE(before) << "the scene reloaded";
  torre::GameManager& next = gm();
  // Gives the new scene two frames to fill in its labels before they are read.
  loop->RunFrames(2);
  EXPECT_EQ(next.scoreUI->text, "120") << "the next level starts at the carried score";
  EXPECT_EQ(next.bestScoreUI->text, "") << "no best-score line while levels follow one another";
}

TEST_F(Rules, ADeathOffersTheSecondChanceAndTheRevivalWorks) {
  StartRun();
  torre::GameManager& run = gm();
  Trap trap = MakeTrap(run, 0.5f);
  // With no combo the deadly segment kills; at 3 it would be smashed.
  ball().combo = 0;
  ball().detectCollision = true;
  ball().OnCollisionEnter(ContactWith(*trap.segment));
  ASSERT_TRUE(ball().isDead);
  EXPECT_TRUE(run.youDiedUI->activeSelf());
  loop->RunSeconds(1.6);  // the rewarded ad has loaded by the first look
  ASSERT_TRUE(run.botonSegundaChanceUI->gameObject()->activeInHierarchy());
  run.LlamarSegundaChance();
  loop->RunSeconds(11);  // the rewarded ad plays to its end and closes
  EXPECT_FALSE(ball().isDead);
  EXPECT_TRUE(run.usoSegundaChance);
  EXPECT_FALSE(run.youDiedUI->activeSelf());
  EXPECT_TRUE(run.playerOrbit->enabled());
  EXPECT_EQ(torre::Data::segundasOportunidades, 1);
}

// The offer's label and button come and go together; a tap on the button's spot just
// after it ran out was meant for it, and only a later one restarts.
TEST_F(Rules, TheOfferReadsAsOneOnlyWhileItsButtonShowsAndALateTapOnItIsNoRestart) {
  StartRun();
  torre::GameManager& run = gm();
  ASSERT_TRUE(PlayUntil([&] { return testing_support::LandOnDeath(run); }, 3));
  // Reads the label only. The button is watched separately, so the test can notice one of them
  // staying behind without the other.
  const auto offered = [&] { return run.secondChanceUI->gameObject()->activeInHierarchy(); };
  platform::GameObject& button = *run.botonSegundaChanceUI->gameObject();
  ASSERT_TRUE(PlayUntil([&] { return button.activeInHierarchy(); }, 4));
  EXPECT_TRUE(offered());
  ASSERT_TRUE(PlayUntil([&] { return !button.activeInHierarchy(); }, 5)) << "the countdown ran out";
  EXPECT_FALSE(offered()) << "no label without its button";
  // Restarting is already allowed at this point. Without this check, the ignored tap below could
  // be explained by a restart that was still locked.
  ASSERT_TRUE(run.puedeReiniciar);

  const glm::vec2 spot = button.GetComponent<platform::RectTransform>()->screenRect().center();
  const int restarts = torre::Data::reinicios;
  // Stops 0.1 seconds short of the end of the late-tap window. The 0.2 seconds after the first tap
  // then carry the second one past it, so the two taps fall on either side of the limit.
  Play(torre::SecondChanceBtnController::kLateTapSeconds - 0.1);
  TapAt(spot);
  EXPECT_EQ(torre::Data::reinicios, restarts) << "a tap meant for the button is no restart";
  Play(0.2);
  TapAt(spot);
  EXPECT_EQ(torre::Data::reinicios, restarts + 1) << "a later tap there restarts";
}

TEST_F(Rules, ASwingingSegmentThatKillsStopsAndSwingsAgainAtTheSecondChance) {
  StartRun();
  torre::GameManager& run = gm();
  // A ring of the hard set whose deadly segment swings, its origin just under the ball.
  const torre::RingSet& rings = torre::Rings();
  // Picks the first hard design that has a swing, marked by an arc of 0 or more, so the test does
  // not depend on a fixed place in the list.
  const auto design =
      std::find_if(rings.dificil.begin(), rings.dificil.end(), [](const auto& d) { return d.swing.arc >= 0; });
  ASSERT_NE(design, rings.dificil.end());
  const auto index = static_cast<std::size_t>(design - rings.dificil.begin());
  // The design's index is used on the templates too, which relies on both lists keeping the same
  // order. The tag check below would catch some mismatches, but not all.
  const platform::Template ring = torre::MakeGameTemplates().dificil[index];
  // Out of the ball's way until it has shown that it swings.
  GameObject* copy = platform::Instantiate(ring, {0, 50, 0}, glm::quat(1, 0, 0, 0), &run.orbit_World->transform());
  auto* swing = copy->GetComponentInChildren<platform::Animation>();
  ASSERT_NE(swing, nullptr);
  GameObject& segment = *swing->gameObject();
  ASSERT_TRUE(segment.CompareTag("Muerte"));
  // Compares the rotation before and after a quarter of a second. The absolute value is needed
  // because q and -q are the same rotation, and the limit of 0.99999 treats turns of less than
  // about half a degree as standing still.
  auto swingsOverAMoment = [&] {
    const glm::quat before = segment.transform().localRotation();
    loop->RunSeconds(0.25);
    return glm::abs(glm::dot(before, segment.transform().localRotation())) < 0.99999f;
  };
  ASSERT_TRUE(swingsOverAMoment());

  // The contact must come later than the minimum time between bounces, with 20 ms to spare. Any
  // earlier and the ball would be lifted instead of killed.
  const long settled = torre::PlayerCollision::kMinBounceMilliseconds + 20;
  ASSERT_TRUE(PlayUntil([&] { return ball().stopwatch.ElapsedMilliseconds() >= settled; }, 2));
  // The ring was kept at a height of 50 until now. Its origin goes 0.5 under the ball, which makes
  // the contact one from above rather than from the side.
  copy->transform().SetPosition({0, run.player->transform().position().y - 0.5f, 0});
  ball().combo = 0;
  ball().detectCollision = true;
  ball().OnCollisionEnter(ContactWith(segment));
  ASSERT_TRUE(ball().isDead);
  EXPECT_FALSE(swing->isPlaying());
  EXPECT_FALSE(swingsOverAMoment()) << "the segment that killed the ball holds still";

  // With the quarter second spent in the check above, this makes about 1.65 seconds since the
  // death, enough for the offer to be on screen.
  loop->RunSeconds(1.4);
  ASSERT_TRUE(run.botonSegundaChanceUI->gameObject()->activeInHierarchy());
  run.LlamarSegundaChance();
  loop->RunSeconds(11);  // the rewarded ad plays to its end and closes
  ASSERT_FALSE(ball().isDead);
  EXPECT_TRUE(swing->isPlaying());
  EXPECT_TRUE(swingsOverAMoment()) << "and swings again once the ball is back";
}

TEST_F(Rules, WithNoFillTheLostScreenSaysTryAgainLaterInRed) {
  // Boots by itself instead of through StartRun(), because the ad network has to be set to give no
  // fill before the scene starts.
  Boot({platform::AdFill::NoFill, 0, true});
  loop->Tap(Centre());
  loop->RunSeconds(0.5);
  torre::GameManager& run = gm();
  Trap trap = MakeTrap(run, 0.5f);
  ball().combo = 0;
  ball().detectCollision = true;
  ball().OnCollisionEnter(ContactWith(*trap.segment));
  loop->RunSeconds(3.2);
  EXPECT_EQ(run.pleasewaitUI->text, torre::Strings::TRY_AGAIN_LATER_UI);
  EXPECT_EQ(run.pleasewaitUI->GetColor(), platform::Color::red());
  EXPECT_FALSE(run.botonSegundaChanceUI->gameObject()->activeInHierarchy());
  // The missing ad must not trap the player: the offer is gone, yet a restart is possible.
  EXPECT_TRUE(run.puedeReiniciar);
}

TEST_F(Rules, ABoostFallsThroughSegmentsCountingEveryRingAndEndsOnTheNextSolidOne) {
  StartRun();
  torre::GameManager& run = gm();
  // Below the first ring, among rings the pools handed out.
  ASSERT_TRUE(loop->RunUntil(
      [&] {
        // Each round that has not passed a ring drags the tower by another 120, until a gap comes
        // under the ball and it falls through.
        if (run.plataformasPasadas > 0) return true;
        loop->Drag(Centre(), Centre() + glm::vec2(120, 0), 6);
        return false;
      },
      400));
  const int passed = run.plataformasPasadas;
  ball().EntroBoost(false);
  // Read before the boost begins, since the fall makes the pools hand out further rings and the
  // last active one changes.
  const float lowest = run.plataformasActivas.back()->transform().position().y;
  loop->RunSeconds(3);
  EXPECT_GE(run.plataformasPasadas - passed, 6) << "every ring passed through a switched-off segment counts";
  EXPECT_FALSE(run.playerMotor->estaEnBoost) << "the first contact with a solid ring ends the boost";
  // Allows 12 units below the ring that was lowest when the boost began. A ball that missed every
  // solid ring would keep falling past that.
  EXPECT_GT(run.player->transform().position().y, lowest - 3 * 4.0f) << "the ball is stopped, not lost under the tower";
}

// The skill boost pressed while the ball bounces on the first ring, and again over the
// ring a second chance lands it on: each time it falls through that ring, still boosting.
TEST_F(Rules, ABoostPressedOnTheFirstRingOrTheLandingRingFallsThroughIt) {
  StartRun();
  torre::GameManager& run = gm();
  const auto fallsThroughTheRingBelow = [&] {
    // Looks straight down for the segment under the ball. If it found a gap or a deadly segment,
    // falling through would not prove that the boost passes a solid, safe ring.
    const auto below = platform::PhysicsWorld::Current().Raycast(run.player->transform().position(), {0, -1, 0}, 6);
    EXPECT_TRUE(below && below->collider->gameObject()->CompareTag("Plataforma")) << "over a safe segment";
    const int passed = run.plataformasPasadas;
    ball().EntroBoost(true);
    // RunUntil gives up at its limit and returns false, so a ball held up by the ring fails the
    // check instead of hanging the test.
    const bool through = loop->RunUntil([&] { return run.plataformasPasadas > passed; }, 60);
    EXPECT_TRUE(through) << "the ring under the ball was passed";
    EXPECT_TRUE(run.playerMotor->estaEnBoost) << "no contact with it ended the boost";
  };
  // No ring has been passed yet, so the ball is still bouncing on the first one.
  ASSERT_EQ(run.plataformasPasadas, 0);
  fallsThroughTheRingBelow();

  ASSERT_TRUE(PlayUntil([&] { return testing_support::LandOnDeath(run); }, 3));
  // Revives the ball directly, without playing a rewarded ad, because only the landing afterwards
  // matters here.
  run.usarSegundaChance();
  ASSERT_FALSE(ball().isDead);
  fallsThroughTheRingBelow();
}

namespace {

// Both conditions are needed, since solid safe segments carry the same tag and only the trigger
// marks a pass. Gives null when the ring has none.
platform::Collider* PassTriggerOf(const GameObject& ring) {
  for (platform::Collider* c : ring.GetComponentsInChildren<platform::Collider>()) {
    if (c->isTrigger() && c->gameObject()->CompareTag("Plataforma")) return c;
  }
  return nullptr;
}

// Hidden labels are counted as well. A count of 1 after a second pass therefore shows that the old
// label was reused, not that a new one replaced it on screen.
std::vector<platform::Text*> FloatingScores(const GameObject& hud) {
  std::vector<platform::Text*> labels;
  for (platform::Text* label : hud.GetComponentsInChildren<platform::Text>(true)) {
    if (label->gameObject()->name == "PlusScore(Clone)") labels.push_back(label);
  }
  return labels;
}

}  // namespace

// A pass shows the label of a pass before it once that one has risen and gone; passes in
// quick succession each get one of their own, the newest drawn on top.
TEST_F(Rules, AFloatingScoreIsShownAgainOnceItsRiseEnded) {
  StartRun();
  torre::GameManager& run = gm();
  // Passes the front ring of the active list by calling the trigger handler directly. A failed
  // assertion leaves only this lambda, not the test.
  const auto pass = [&] {
    platform::Collider* trigger = PassTriggerOf(*run.plataformasActivas.front());
    ASSERT_NE(trigger, nullptr);
    ball().detectCollision = true;
    ball().OnTriggerEnter(*trigger);
  };
  const GameObject& hud = *ball().canvas_HUD;
  pass();
  ASSERT_EQ(FloatingScores(hud).size(), 1u);
  platform::Text* first = FloatingScores(hud).front();
  loop->RunSeconds(1.0);
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "risen and gone";
  pass();
  ASSERT_EQ(FloatingScores(hud).size(), 1u) << "the same label, shown again";
  EXPECT_TRUE(first->gameObject()->activeSelf());
  // The combo is read after the pass, so the label has to show the value that already includes it:
  // a combo of 2 on level 1 reads "+2".
  EXPECT_EQ(first->text, "+" + std::to_string(torre::Data::level * (ball().combo)));
  // 0.1 seconds is well within the rise, so the first label is still in use and the next pass
  // cannot take it over.
  loop->RunSeconds(0.1);
  pass();
  const std::vector<platform::Text*> both = FloatingScores(hud);
  ASSERT_EQ(both.size(), 2u) << "a second one while the first still rises";
  EXPECT_GT(both[1]->transform().GetSiblingIndex(), first->transform().GetSiblingIndex()) << "the newest on top";
}

// Passes faster than any fall makes them (one every three frames): each one shows its
// own debris burst from its start, at its ring's height.
TEST_F(Rules, EveryPassShowsItsDebrisBurstAlsoInAFastFall) {
  StartRun();
  torre::GameManager& run = gm();
  // Three frames per pass make 42 frames for the 14 passes, so later bursts are asked for soon
  // after earlier ones have started.
  for (int pass = 0; pass < 14; ++pass) {
    platform::Collider* trigger = PassTriggerOf(*run.plataformasActivas.front());
    ASSERT_NE(trigger, nullptr);
    // Read before the pass is handled, because the handler may move or retire the ring and the
    // burst has to appear where the ring was.
    const float height = trigger->transform().position().y;
    ball().detectCollision = true;
    ball().OnTriggerEnter(*trigger);
    PlayFrames(1);
    int fresh = 0;
    // A burst counts only if it is active, within 0.001 of the ring's height, has live particles
    // and has played for less than 0.05 seconds. An older burst still running fails the last
    // condition, so exactly 1 means this pass started its own.
    for (const platform::Ref<GameObject>& burst : torre::ObjectPooler::Instance->poolDictionary.at("Destruccion")) {
      const auto* debris = burst->GetComponent<platform::ParticleSystem>();
      fresh += burst->activeInHierarchy() && std::abs(burst->transform().position().y - height) < 1e-3f &&
               debris->particleCount() > 0 && debris->time() < 0.05f;
    }
    EXPECT_EQ(fresh, 1) << "pass " << pass + 1;
    // Together with the frame above this makes the three frames between passes.
    PlayFrames(2);
  }
}
