// How bodies move: velocity, gravity, forces, constraints, teleports and kinematic bodies.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using platform::ForceMode;
using platform::RigidbodyConstraints;

// Steps bodies through the world and compares their velocity and position with values worked out
// by hand. The parameterized cases give one body a start velocity and a force, take one step to
// check the result, and a second to show that the force is gone. The remaining tests move
// transforms directly, on the tower, the ball or a kinematic lift, and check what the next step
// makes of it. Bodies, colliders and logs are set up before the step they are judged by, because a
// ContactLog hears only what happens after it is added.
struct Motion {
  const char* name;
  bool gravity;
  RigidbodyConstraints constraints;
  glm::vec3 startVelocity;
  glm::vec3 force;
  ForceMode mode;
  glm::vec3 velocityAfter;  // one 0.02 s step, mass 2
};

class OneStepTest : public PhysicsTest, public ::testing::WithParamInterface<Motion> {};

TEST_P(OneStepTest, VelocityAndPositionAfterOneStep) {
  const Motion m = GetParam();
  auto* object = platform::GameObject::Create("Body");
  object->transform().SetPosition({1, 2, 3});
  auto* body = object->AddComponent<platform::Rigidbody>();
  object->AddComponent<platform::SphereCollider>();
  body->SetMass(2);
  body->SetUseGravity(m.gravity);
  body->SetConstraints(m.constraints);
  body->SetVelocity(m.startVelocity);
  body->AddForce(m.force, m.mode);
  PhysicsStep();
  EXPECT_NEAR(body->velocity().x, m.velocityAfter.x, 1e-4f);
  EXPECT_NEAR(body->velocity().y, m.velocityAfter.y, 1e-4f);
  EXPECT_NEAR(body->velocity().z, m.velocityAfter.z, 1e-4f);
  // The position must advance by the new velocity, not the old one. Under gravity from rest that
  // is -0.1962 * 0.02 = -0.0039, where the old velocity would give no movement at all.
  const glm::vec3 moved = object->transform().position() - glm::vec3(1, 2, 3);
  EXPECT_NEAR(moved.x, m.velocityAfter.x * kStep, 1e-4f);
  EXPECT_NEAR(moved.y, m.velocityAfter.y * kStep, 1e-4f);
  EXPECT_NEAR(moved.z, m.velocityAfter.z * kStep, 1e-4f);
  PhysicsStep();  // a force lasts one step only
  // Only gravity may act in the second step. DoubledGravity goes from -0.3924 to -0.5886, adding
  // one share of gravity and not two, while a body frozen in y gains nothing.
  const bool falls = m.gravity && !platform::HasAll(m.constraints, RigidbodyConstraints::FreezePositionY);
  EXPECT_NEAR(body->velocity().y, m.velocityAfter.y + (falls ? -9.81f * kStep : 0), 1e-4f);
}

constexpr glm::vec3 kUp10{0, 10, 0};
// The speed gained from gravity in one step: -0.1962.
constexpr float kG = -9.81f * kStep;

// The four modes differ in whether mass and step length count. For 10 up on mass 2, Force gives 10
// / 2 * 0.02 = 0.1, Acceleration 10 * 0.02 = 0.2, Impulse 10 / 2 = 5 and VelocityChange the full
// 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneStepTest,
    ::testing::Values(
        Motion{"Gravity", true, RigidbodyConstraints::None, {}, {}, ForceMode::Force, {0, kG, 0}},
        Motion{"NoGravity", false, RigidbodyConstraints::None, {1, 2, 3}, {}, ForceMode::Force, {1, 2, 3}},
        Motion{"Force", false, RigidbodyConstraints::None, {}, kUp10, ForceMode::Force, {0, 0.1f, 0}},
        Motion{"Acceleration", false, RigidbodyConstraints::None, {}, kUp10, ForceMode::Acceleration, {0, 0.2f, 0}},
        Motion{"Impulse", false, RigidbodyConstraints::None, {}, kUp10, ForceMode::Impulse, {0, 5, 0}},
        Motion{"VelocityChange", false, RigidbodyConstraints::None, {}, kUp10, ForceMode::VelocityChange, {0, 10, 0}},
        // The ball's fall: gravity doubled by a force of gravity times mass.
        Motion{"DoubledGravity",
               true,
               RigidbodyConstraints::None,
               {},
               {0, -9.81f * 2, 0},
               ForceMode::Force,
               {0, 2 * kG, 0}},
        Motion{"FrozenXZ",
               true,
               RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
               {3, 4, 5},
               {},
               ForceMode::Force,
               {0, 4 + kG, 0}},
        Motion{"FrozenAll", true, RigidbodyConstraints::FreezeAll, {3, 4, 5}, kUp10, ForceMode::Impulse, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<Motion>& info) { return info.param.name; });

TEST_F(PhysicsTest, WorldGravityIsASetting) {
  EXPECT_EQ(physics.gravity(), glm::vec3(0, -9.81f, 0));
  Ball ball = MakeBall(5, true);
  // Set after the ball was made, so the new value must reach bodies already in the world.
  physics.SetGravity({0, -20, 0});
  PhysicsStep();
  EXPECT_NEAR(ball.body->velocity().y, -20 * kStep, 1e-4f);
}

TEST_F(PhysicsTest, TurningARingIntoTheFrozenBallFromTheSideKeepsItInPlace) {
  constexpr int kGap = 7;
  Ring ring = MakeRing(0, kBallAngle, {kGap});  // the ball sits in the gap, at the ring's height
  Ball ball = MakeBall(0);
  const glm::vec3 start = ball.object->transform().position();
  // The tower turns by 1.5 degrees a step: segment 6's end face comes round into the ball.
  float angle = 0;
  // From the tower's axis the ball covers about 11.5 degrees to each side, and the gap leaves 18.
  // Contact is thus due after some 6.5 degrees, around the fifth step, and the limit of 40 steps
  // only stops a run that never touches.
  for (int i = 0; i < 40 && ball.log->collisions.empty(); ++i) {
    angle -= 1.5f;
    Tower()->transform().SetLocalEulerAngles({0, angle, 0});
    PhysicsStep();
  }
  ASSERT_EQ(ball.log->collisions.size(), 1u);
  const platform::Collision& hit = ball.log->collisions.front();
  EXPECT_EQ(hit.collider.get(), ring.segments[kGap - 1]);
  EXPECT_LT(std::abs(hit.GetContact(0).normal.y), 0.1f) << "a side contact";
  // The segment still reaches into the ball, so these steps give the solver time to push it. X and
  // z are frozen and must match exactly; y is free and gets a small tolerance.
  PhysicsSteps(2);
  const glm::vec3 now = ball.object->transform().position();
  EXPECT_EQ(now.x, start.x);
  EXPECT_EQ(now.z, start.z);
  EXPECT_NEAR(now.y, start.y, 1e-4f);
}

// The tower turns a full segment a step while the ball falls fast onto a ring of one
// segment: the ball meets the ring as it is at that step, not as it was when the ball
// was far from it (a ring far from the ball may keep a stale pose for a while). The
// contact is reported the step after the ball reaches it, so the segment stays.
struct TurningLanding {
  const char* name;
  int segmentUnderBallAtStep;  // the step from which the one segment stays under the ball; -1: never
  bool staysThere;             // else it goes on round after that step
  bool lands;
};

class TurningRingTest : public PhysicsTest, public ::testing::WithParamInterface<TurningLanding> {};

TEST_P(TurningRingTest, TheBallMeetsTheRingWhereItIsNow) {
  constexpr int kSteps = 8;  // the ball reaches the ring's height in the last of them
  constexpr float kSpeed = 40;
  std::vector<int> gaps;
  for (int i = 1; i < 10; ++i) gaps.push_back(i);
  Ring ring = MakeRing(0, kBallAngle, gaps);  // segment 0 only, under the ball when the tower is at 0
  Ball ball = MakeBall(kRingTop + kBallRadius + kSpeed * kStep * (kSteps - 0.5f));
  ball.object->AddComponent<Driver>()->velocity = {0, -kSpeed, 0};
  const int under = GetParam().segmentUnderBallAtStep;
  // Segment 0 spans the ring's own 0 to 36 degrees; the ball sits over its middle when the
  // tower has turned by -(270 - 18) degrees, and a segment further on each step before.
  const float centred = -(kBallAngle - 18);
  for (int step = 0; step < kSteps + 4 && ball.log->collisions.empty(); ++step) {
    const int turns = under < 0 ? 5 : step - under;
    const float turned = static_cast<float>(GetParam().staysThere ? std::min(turns, 0) : turns);
    Tower()->transform().SetLocalEulerAngles({0, centred + 36 * turned, 0});
    PhysicsStep();
  }
  ASSERT_EQ(ball.log->collisions.size(), GetParam().lands ? 1u : 0u) << "the ball is at " << ball.y();
  if (GetParam().lands) {
    EXPECT_EQ(ball.log->collisions.front().collider.get(), ring.segments[0]);
    EXPECT_GT(ball.y(), 0);
  } else {
    EXPECT_LT(ball.y(), -kRingTop - kBallRadius);
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, TurningRingTest,
                         ::testing::Values(TurningLanding{"ComesRoundJustInTime", 7, true, true},
                                           TurningLanding{"ComesRoundEarlier", 4, true, true},
                                           TurningLanding{"PassesUnderEarlierAndGoesOn", 3, false, false},
                                           TurningLanding{"NeverThere", -1, false, false}),
                         [](const ::testing::TestParamInfo<TurningLanding>& info) { return info.param.name; });

TEST_F(PhysicsTest, TurningTheSegmentFromUnderARestingBallInOneStepLetsItFall) {
  std::vector<int> gaps;
  for (int i = 1; i < 10; ++i) gaps.push_back(i);
  MakeRing(0, 18, gaps);  // segment 0 only, its middle under the ball
  const float rest = kRingTop + kBallRadius;
  Ball ball = MakeBall(rest + 0.1f, true);
  PhysicsSteps(20);
  ASSERT_EQ(ball.log->collisions.size(), 1u);
  // Half a turn in one step: where the segment is now is far from the ball, but Bullet
  // still has it under the ball until it is told.
  Tower()->transform().SetLocalEulerAngles({0, 180, 0});
  PhysicsSteps(10);  // a fall of 0.2 under gravity
  EXPECT_LT(ball.y(), rest - 0.15f) << "the ball stayed on the segment as it was";
}

TEST_F(PhysicsTest, ATeleportMovesTheBodyKeepsItsVelocityAndSweepsNothing) {
  auto* zone = platform::GameObject::Create("Zone");
  zone->AddComponent<platform::BoxCollider>(glm::vec3(3, 0.02f, 3))->SetIsTrigger(true);
  Ball ball = MakeBall(1);
  ball.body->SetVelocity({0, -1, 0});
  // This step places the body at y = 0.98 in the world, above the trigger, so the next one sees a
  // real jump and not a first placement.
  PhysicsStep();
  ball.object->transform().SetPosition({0, -5, -kBallDistance});  // jumps past the thin trigger
  PhysicsStep();
  // The step starts from the new place and moves the usual 1 * 0.02 down from there.
  EXPECT_NEAR(ball.y(), -5 - kStep, 1e-5f);
  EXPECT_NEAR(ball.body->velocity().y, -1, 1e-5f);
  EXPECT_TRUE(ball.log->triggers.empty());
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformStopsTheBallAndEntersTriggers) {
  auto* lift = platform::GameObject::Create("Lift");
  auto* body = lift->AddComponent<platform::Rigidbody>();
  body->SetIsKinematic(true);
  lift->AddComponent<platform::BoxCollider>(glm::vec3(4, 0.2f, 4));
  auto* liftLog = lift->AddComponent<ContactLog>();
  auto* zone = platform::GameObject::Create("Zone");
  zone->transform().SetPosition({0, -3, 0});
  zone->AddComponent<platform::BoxCollider>(glm::vec3(1))->SetIsTrigger(true);
  Ball ball = MakeBall(1, true);

  // The ball falls 0.65 units onto the lift's top at 0.1, which takes about 0.36 s, or 18 of these
  // 40 steps.
  PhysicsSteps(40);
  EXPECT_EQ(lift->transform().position(), glm::vec3(0)) << "no gravity, not pushed by the ball";
  ASSERT_EQ(ball.log->collisions.size(), 1u);
  EXPECT_EQ(ball.log->collisions.front().rigidbody.get(), body);
  EXPECT_NEAR(ball.y(), 0.1f + kBallRadius, 0.02f);

  lift->transform().SetPosition({0, -3, 0});  // into the trigger, the ball falls after it
  // One step is enough for the lift to be found inside the zone, although it was placed there
  // through its transform and has no velocity.
  PhysicsStep();
  EXPECT_EQ(liftLog->triggers.size(), 1u);
  EXPECT_EQ(body->velocity(), glm::vec3(0)) << "a kinematic body's velocity is left alone";
}

TEST_F(PhysicsTest, ABallRescaledInFlightFallsAndLandsAsOneMadeAtThatSize) {
  // The ball squashes and stretches as it bounces: its sphere follows its scale. One
  // ball made small and one shrunk on the way fall onto the ring alike, step by step.
  Ring ring = MakeRing(0);
  const auto drop = [this](float radius, std::vector<float> scales) {
    Ball ball = MakeBall(4);
    ball.collider->SetRadius(radius);
    ball.object->AddComponent<Driver>()->velocity = {0, -40, 0};
    std::vector<float> heights;
    for (int i = 0; i < 12; ++i) {
      if (i < static_cast<int>(scales.size())) ball.object->transform().SetLocalScale(glm::vec3(scales[i]));
      PhysicsStep();
      heights.push_back(ball.y());
    }
    EXPECT_EQ(ball.log->collisions.size(), 1u);
    ball.object->SetActive(false);  // out of the world before the next drop
    return heights;
  };
  const std::vector<float> made = drop(kBallRadius * 0.6f, {});
  const std::vector<float> shrunk = drop(kBallRadius, {1, 1.3f, 0.8f, 0.6f});
  for (std::size_t i = 4; i < made.size(); ++i) EXPECT_NEAR(shrunk[i], made[i], 1e-4f) << "step " << i;
  EXPECT_NEAR(shrunk.back(), kRingTop + kBallRadius * 0.6f, 0.02f);
}

TEST_F(PhysicsTest, MoreTouchingPairsThanBulletsPoolsHoldAllLandAndReport) {
  // Bullet's pools hold 256 contact manifolds and collision algorithms: 400 balls on
  // one floor need more of both at once.
  auto* floor = platform::GameObject::Create("Floor");
  floor->AddComponent<platform::BoxCollider>(glm::vec3(50, 1, 50));
  std::vector<Ball> balls;
  for (int i = 0; i < 400; ++i) {
    Ball ball = MakeBall(1, true);
    ball.object->transform().SetPosition({static_cast<float>(i % 20) * 2 - 19, 1, static_cast<float>(i / 20) * 2 - 19});
    balls.push_back(ball);
  }
  PhysicsSteps(60);
  for (const Ball& ball : balls) {
    ASSERT_EQ(ball.log->collisions.size(), 1u);
    EXPECT_NEAR(ball.y(), 0.5f + kBallRadius, 0.02f);
  }
}

TEST_F(PhysicsTest, ColliderOnAChildIsPartOfTheBodyAndBothObjectsHearOfItsContacts) {
  auto* floor = platform::GameObject::Create("Floor");
  floor->AddComponent<platform::BoxCollider>(glm::vec3(10, 1, 10));
  auto* floorLog = floor->AddComponent<ContactLog>();
  auto* root = platform::GameObject::Create("Body");
  root->transform().SetPosition({0, 3, 0});
  auto* childA = platform::GameObject::Create("A", &root->transform());
  childA->transform().SetLocalPosition({-1, 0, 0});
  auto* partA = childA->AddComponent<platform::SphereCollider>();  // before the body: adopted when it comes
  auto* childLog = childA->AddComponent<ContactLog>();
  auto* childB = platform::GameObject::Create("B", &root->transform());
  childB->transform().SetLocalPosition({1, 0, 0});
  childB->AddComponent<platform::SphereCollider>();
  auto* body = root->AddComponent<platform::Rigidbody>();
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* rootLog = root->AddComponent<ContactLog>();
  // Checked before any step: adding the body to the parent must attach the child's existing
  // collider at once.
  EXPECT_EQ(partA->attachedRigidbody(), body);

  // The spheres drop 2 units in about 0.64 s, or 32 steps, which leaves the rest for settling.
  // With rotation frozen, both stay level at x = -1 and x = 1.
  PhysicsSteps(60);
  EXPECT_NEAR(root->transform().position().y, 0.5f + 0.5f, 0.02f) << "rests on both spheres";
  EXPECT_NEAR(childA->transform().position().y, root->transform().position().y, 1e-5f);
  ASSERT_EQ(childLog->collisions.size(), 1u);  // only its own part's contact
  EXPECT_EQ(rootLog->collisions.size(), 2u);   // both parts'
  // Each sphere makes its own pair with the floor, so one body landing gives the floor two events.
  ASSERT_EQ(floorLog->collisions.size(), 2u);
  EXPECT_EQ(floorLog->collisions.front().rigidbody.get(), body);

  body->SetEnabled(false);  // without the body its colliders are static
  EXPECT_EQ(partA->attachedRigidbody(), nullptr);
  root->transform().SetPosition({0, 5, 0});
  PhysicsSteps(10);
  // Exactly 5: a body still in effect would have fallen about 0.2 units in these ten steps.
  EXPECT_EQ(root->transform().position().y, 5);
}

}  // namespace
}  // namespace physics_test
