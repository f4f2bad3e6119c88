// Ignoring contacts between the ball and one segment (a smashed deadly segment).
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Index of the segment the ball comes down on: the contacts reported in these tests are with this
// one.
constexpr int kUnderBall = 7;

TEST_F(PhysicsTest, IgnoredSegmentNeitherReportsNorStopsTheBall) {
  Ring upper = MakeRing(0);
  Ring lower = MakeRing(-3);
  Ball ball = MakeBall(2);
  ball.object->AddComponent<Driver>()->velocity = {0, -60, 0};
  physics.IgnoreCollision(ball.collider, upper.segments[kUnderBall]);
  // Asked with the colliders the other way round, since the pair has no order. The neighbouring
  // segment shows that only this pair is ignored, not the whole ring.
  EXPECT_TRUE(physics.GetIgnoreCollision(upper.segments[kUnderBall], ball.collider));
  EXPECT_FALSE(physics.GetIgnoreCollision(upper.segments[kUnderBall - 1], ball.collider));

  // Straight through at full speed: continuous collision does not stop it either.
  const float start = ball.y();
  int steps = 0;
  while (ball.y() > -1.5f) {
    PhysicsStep();
    ++steps;
    // After each step the ball must be where unhindered flight puts it, so even a slight slowing
    // fails. It also ends the loop should the ball get stuck above -1.5.
    ASSERT_NEAR(ball.y(), start - 60 * kStep * static_cast<float>(steps), 1e-3f);
  }
  EXPECT_TRUE(ball.log->collisions.empty());
  EXPECT_TRUE(upper.logs[kUnderBall]->collisions.empty());

  // The next ring still stops it.
  PhysicsSteps(3);
  ASSERT_EQ(ball.log->collisions.size(), 1u);
  EXPECT_EQ(ball.log->collisions.front().collider.get(), lower.segments[kUnderBall]);
  EXPECT_NEAR(ball.y(), -3 + kRingTop + kBallRadius, 0.1f);
}

TEST_F(PhysicsTest, IgnoringTheSegmentUnderARestingBallLetsItFall) {
  Ring ring = MakeRing(0);
  Ball ball = MakeBall(kRingTop + kBallRadius + 0.1f, true);
  PhysicsSteps(30);
  // The ball has landed once. The same count at the end shows that falling through the segment
  // adds no new contact.
  ASSERT_EQ(ball.log->collisions.size(), 1u);
  physics.IgnoreCollision(ball.collider, ring.segments[kUnderBall]);
  PhysicsSteps(30);
  EXPECT_LT(ball.y(), -1);
  EXPECT_EQ(ball.log->collisions.size(), 1u);
}

TEST_F(PhysicsTest, IgnoringEndsWhenEitherColliderLeavesTheWorld) {
  Ring ring = MakeRing(0);
  Ball ball = MakeBall(2, true);
  platform::MeshCollider* segment = ring.segments[kUnderBall];
  physics.IgnoreCollision(ball.collider, segment);
  // A pooled ring is deactivated when passed and handed out again later.
  ring.root->SetActive(false);
  ring.root->SetActive(true);
  EXPECT_FALSE(physics.GetIgnoreCollision(ball.collider, segment));
  PhysicsSteps(60);
  ASSERT_EQ(ball.log->collisions.size(), 1u);
  EXPECT_EQ(ball.log->collisions.front().collider.get(), segment);
}

TEST_F(PhysicsTest, IgnoringAgainAfterwardsRestoresTheContact) {
  Ring ring = MakeRing(0);
  Ball ball = MakeBall(2, true);
  physics.IgnoreCollision(ball.collider, ring.segments[kUnderBall]);
  // A few steps only: the ball is still above the ring when the contact is restored, so it lands
  // and rests there as usual.
  PhysicsSteps(5);
  physics.IgnoreCollision(ball.collider, ring.segments[kUnderBall], false);
  PhysicsSteps(60);
  EXPECT_EQ(ball.log->collisions.size(), 1u);
  EXPECT_NEAR(ball.y(), kRingTop + kBallRadius, 0.02f);
}

TEST_F(PhysicsTest, IgnoringAColliderOutOfTheWorldWarnsAndDoesNothing) {
  Ring ring = MakeRing(0);
  Ball ball = MakeBall(2, true);
  ring.segments[kUnderBall]->SetEnabled(false);
  physics.IgnoreCollision(ball.collider, ring.segments[kUnderBall]);
  EXPECT_FALSE(physics.GetIgnoreCollision(ball.collider, ring.segments[kUnderBall]));
  ASSERT_FALSE(logLines.empty());
  // The refusal is told in the log and nothing is remembered, so the pair is not ignored later
  // either.
  EXPECT_NE(logLines.back().find("not in the physics world"), std::string::npos);
}

TEST_F(PhysicsTest, IgnoredLayersNeverMeetButOtherLayersDo) {
  Ring upper = MakeRing(0);
  Ring lower = MakeRing(-3);
  // The layer is changed while the segments are already in the world; the ball and the lower ring
  // stay on layer 0.
  for (platform::MeshCollider* segment : upper.segments) segment->gameObject()->layer = 8;
  Ball ball = MakeBall(2, true);
  physics.IgnoreLayerCollision(0, 8);
  // Set as (0, 8) and read as (8, 0): the order of the layers does not matter. Layer 0 still meets
  // itself, which lets the lower ring stop the ball.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 0));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(0, 0));
  PhysicsSteps(120);
  ASSERT_EQ(ball.log->collisions.size(), 1u) << "the ring on layer 8 is passed through";
  EXPECT_EQ(ball.log->collisions.front().collider.get(), lower.segments[kUnderBall]);
}

}  // namespace
}  // namespace physics_test
