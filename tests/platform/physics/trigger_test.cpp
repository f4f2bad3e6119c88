// Pass triggers in a ring's gap: one entry per passage, whatever the speed and however thin.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Segment i covers 36 * i to 36 * (i + 1) degrees of the ring, so 7 covers 252 to 288, with the
// ball's 270 at its middle.
constexpr int kGap = 7;  // the segment in front of the tower (270 degrees)

// The trigger is a child of the ring, so it sits at the ring's own 270 degrees and turns with the
// gap. Its ContactLog lets a test check the trigger's side of the contact too.
platform::BoxCollider* AddTrigger(platform::GameObject* ring, glm::vec3 size, float y = 0) {
  auto* object = platform::GameObject::Create("Pass", &ring->transform());
  object->tag = "Plataforma";
  object->transform().SetLocalPosition({0, y, -kBallDistance});
  auto* trigger = object->AddComponent<platform::BoxCollider>(size);
  trigger->SetIsTrigger(true);
  object->AddComponent<ContactLog>();
  return trigger;
}

// At 60 a step covers 1.2, more than the ball's 0.5 plus a thickness of 0.02, so the ball can be
// above the trigger in one step and below it in the next. At 5 a step covers 0.1, so the ball
// overlaps it for several steps that must count as one entry.
struct Passage {
  float speed;
  float thickness;
};

class PassTriggerTest : public PhysicsTest, public ::testing::WithParamInterface<Passage> {};

TEST_P(PassTriggerTest, OneEntryPerPassage) {
  const Passage passage = GetParam();
  Ring ring = MakeRing(0, kBallAngle, {kGap});
  platform::BoxCollider* trigger = AddTrigger(ring.root, {0.6f, passage.thickness, 0.6f});
  auto* triggerLog = trigger->gameObject()->GetComponent<ContactLog>();
  Ball ball = MakeBall(2);
  ball.object->AddComponent<Driver>()->velocity = {0, -passage.speed, 0};

  for (int passes = 1; passes <= 2; ++passes) {
    // The slowest ball needs about 40 steps for the 4 units; the limit only ends the loop if
    // something stops it.
    for (int i = 0; i < 200 && ball.y() > -2; ++i) PhysicsStep();
    ASSERT_LE(ball.y(), -2) << "stopped in the gap";
    ASSERT_EQ(ball.log->triggers.size(), static_cast<std::size_t>(passes));
    EXPECT_EQ(ball.log->triggers.back().get(), trigger);
    ASSERT_EQ(triggerLog->triggers.size(), static_cast<std::size_t>(passes));
    EXPECT_EQ(triggerLog->triggers.back().get(), ball.collider);
    // This jump crosses the trigger upwards. If it counted as an entry, the second pass would find
    // three instead of two.
    ball.object->transform().SetPosition({0, 2, -kBallDistance});  // up again for another passage
    PhysicsStep();
  }
  EXPECT_TRUE(ball.log->collisions.empty()) << "the gap is wide enough for the ball";
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndThicknesses, PassTriggerTest,
                         ::testing::Values(Passage{5, 0.3f}, Passage{5, 0.02f}, Passage{30, 0.3f}, Passage{30, 0.02f},
                                           Passage{60, 0.3f}, Passage{60, 0.02f}),
                         [](const ::testing::TestParamInfo<Passage>& info) {
                           // Test names allow no decimal point, so the thickness is given in
                           // hundredths: 0.02 becomes "thickness2".
                           return "speed" + std::to_string(static_cast<int>(info.param.speed)) + "_thickness" +
                                  std::to_string(static_cast<int>(info.param.thickness * 100));
                         });

TEST_F(PhysicsTest, NoTriggerEntryWhileRestingBesideIt) {
  // Turning the ring by 36 degrees puts segment 8 under the ball and carries the gap and its
  // trigger aside.
  Ring ring = MakeRing(0, kBallAngle + 36, {kGap});  // the ball is over the segment next to the gap
  AddTrigger(ring.root, {0.6f, 0.3f, 0.6f});
  Ball ball = MakeBall(kRingTop + kBallRadius + 0.5f, true);
  PhysicsSteps(150);
  EXPECT_TRUE(ball.log->triggers.empty());
  EXPECT_EQ(ball.log->collisions.size(), 1u);
  EXPECT_NEAR(ball.y(), kRingTop + kBallRadius, 0.02f);
}

TEST_F(PhysicsTest, RestingInsideATriggerEntersOnce) {
  MakeRing(0);
  auto* zone = platform::GameObject::Create("Zone");
  zone->transform().SetPosition({0, kRingTop + kBallRadius, -kBallDistance});
  zone->AddComponent<platform::BoxCollider>(glm::vec3(1.0f))->SetIsTrigger(true);
  // The ball starts inside the zone, which reaches 0.5 above the resting height, and stays inside
  // while it lands.
  Ball ball = MakeBall(kRingTop + kBallRadius + 0.2f, true);
  PhysicsSteps(150);
  EXPECT_EQ(ball.log->triggers.size(), 1u);
}

TEST_F(PhysicsTest, DisabledMeshColliderLetsTheBallThroughAndTheTriggerStillReports) {
  constexpr int kUnderBall = 7;
  Ring ring = MakeRing(0);
  // Inside the ring's height, under the segment: what a boosted ball falls through.
  platform::BoxCollider* trigger = AddTrigger(ring.root, {0.6f, 0.2f, 0.6f});
  // The segment stays in the ring with only its collider off. Were it still solid, the ball's
  // underside would stop at 0.15, above the trigger's top at 0.1.
  ring.segments[kUnderBall]->SetEnabled(false);
  Ball ball = MakeBall(2);
  ball.object->AddComponent<Driver>()->velocity = {0, -60, 0};
  for (int i = 0; i < 20 && ball.y() > -2; ++i) PhysicsStep();
  ASSERT_LE(ball.y(), -2) << "stopped on the way";
  EXPECT_TRUE(ball.log->collisions.empty());
  EXPECT_TRUE(ring.logs[kUnderBall]->collisions.empty());
  ASSERT_EQ(ball.log->triggers.size(), 1u);
  EXPECT_EQ(ball.log->triggers.front().get(), trigger);
}

}  // namespace
}  // namespace physics_test
