// A small ball falling onto a ring of mesh segments, over the whole range of fall speeds.
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

struct Landing {
  float speed;  // units per second, constant until the contact
  float angle;  // where on the ring (its own degrees) the ball comes down
};

class LandingTest : public PhysicsTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(LandingTest, StopsOnTheTopFaceAndReportsTheContact) {
  const Landing landing = GetParam();
  Ring ring = MakeRing(0, landing.angle);
  // Start a few steps and a fraction of a step above the ring, so the contact falls mid-step.
  const float rest = kRingTop + kBallRadius;
  Ball ball = MakeBall(rest + landing.speed * kStep * 3.37f);
  auto* driver = ball.object->AddComponent<Driver>();
  driver->velocity = {0, -landing.speed, 0};

  float lowest = ball.y();
  for (int i = 0; i < 10 && ball.log->collisions.empty(); ++i) {
    PhysicsStep();
    lowest = std::min(lowest, ball.y());
  }
  ASSERT_FALSE(ball.log->collisions.empty()) << "no contact; the ball is at " << ball.y();
  for (const platform::Collision& c : ball.log->collisions) {
    EXPECT_EQ(c.gameObject->tag, "Plataforma");
    EXPECT_EQ(c.rigidbody.get(), nullptr);
    EXPECT_NEAR(c.relativeVelocity.y, landing.speed, 1e-3f);
    ASSERT_GE(c.contactCount(), 1);
    for (int i = 0; i < c.contactCount(); ++i) {
      const platform::ContactPoint& p = c.GetContact(i);
      EXPECT_NEAR(p.point.y, kRingTop, 0.02f);
      // Up, from the ring to the ball; a neighbouring segment's own edge may tilt it a little.
      EXPECT_GT(p.normal.y, 0.95f);
      EXPECT_LE(p.separation, platform::PhysicsWorld::contactDistance);
      EXPECT_EQ(p.thisCollider.get(), ball.collider);
    }
  }
  // The segment hears of it too, with the ball as the other side.
  int segmentEvents = 0;
  for (ContactLog* log : ring.logs) {
    for (const platform::Collision& c : log->collisions) {
      EXPECT_EQ(c.collider.get(), ball.collider);
      EXPECT_EQ(c.rigidbody.get(), ball.body);
      EXPECT_LT(c.GetContact(0).normal.y, -0.95f);
      ++segmentEvents;
    }
  }
  EXPECT_EQ(segmentEvents, static_cast<int>(ball.log->collisions.size()));

  // Let go: under gravity it settles on the top face, never inside or through the ring.
  driver->active = false;
  ball.body->SetUseGravity(true);
  for (int i = 0; i < 50; ++i) {
    PhysicsStep();
    lowest = std::min(lowest, ball.y());
  }
  EXPECT_NEAR(ball.y(), rest, 0.02f);
  EXPECT_NEAR(ball.body->velocity().y, 0, 0.25f);
  EXPECT_GT(lowest, rest - 0.1f) << "sank into the ring";
  EXPECT_EQ(ball.object->transform().position().x, 0);
  EXPECT_EQ(ball.object->transform().position().z, -kBallDistance);
}

// Coming down beside a gap, its centre over the gap but within reach of the next
// segment's end: the ball meets the top edge of that end face and rests on it.
struct RimLanding {
  float speed;
  float offset;  // from the ball's centre to the end face, across
};

class RimLandingTest : public PhysicsTest, public ::testing::WithParamInterface<RimLanding> {};

TEST_P(RimLandingTest, StopsOnTheEdgeOfTheGap) {
  const RimLanding landing = GetParam();
  constexpr int kGap = 1;  // 36 to 72 degrees: segment 0 ends at 36
  const float angle = 36 + glm::degrees(std::asin(landing.offset / kBallDistance));
  Ring ring = MakeRing(0, angle, {kGap});
  const float rest = kRingTop + std::sqrt(kBallRadius * kBallRadius - landing.offset * landing.offset);
  Ball ball = MakeBall(rest + landing.speed * kStep * 3.37f);
  auto* driver = ball.object->AddComponent<Driver>();
  driver->velocity = {0, -landing.speed, 0};
  float lowest = ball.y();
  for (int i = 0; i < 10 && ball.log->collisions.empty(); ++i) {
    PhysicsStep();
    lowest = std::min(lowest, ball.y());
  }
  ASSERT_EQ(ball.log->collisions.size(), 1u) << "no contact; the ball is at " << ball.y();
  EXPECT_EQ(ball.log->collisions.front().collider.get(), ring.segments[0]);
  driver->active = false;
  ball.body->SetUseGravity(true);
  for (int i = 0; i < 50; ++i) {
    PhysicsStep();
    lowest = std::min(lowest, ball.y());
  }
  EXPECT_NEAR(ball.y(), rest, 0.02f);
  EXPECT_GT(lowest, rest - 0.1f) << "sank into the rim";
}

INSTANTIATE_TEST_SUITE_P(FallSpeedsAndOffsets, RimLandingTest,
                         ::testing::Values(RimLanding{9, 0.1f}, RimLanding{26, 0.1f}, RimLanding{60, 0.1f},
                                           RimLanding{9, 0.15f}, RimLanding{26, 0.15f}, RimLanding{60, 0.15f}),
                         [](const ::testing::TestParamInfo<RimLanding>& info) {
                           return "speed" + std::to_string(static_cast<int>(info.param.speed)) + "_offset" +
                                  std::to_string(static_cast<int>(info.param.offset * 100));
                         });

std::vector<Landing> Landings() {
  std::vector<Landing> cases;
  for (float speed : {5.0f, 6.0f, 6.5f, 7.0f, 9.0f, 12.0f, 20.0f, 22.0f, 26.0f, 40.0f, 60.0f, 90.0f}) {
    // Mid-segment, just past a seam, exactly on the seam between two segments, near a segment's end.
    for (float angle : {18.0f, 36.5f, 36.0f, 70.0f}) cases.push_back({speed, angle});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(FallSpeedsAndAngles, LandingTest, ::testing::ValuesIn(Landings()),
                         [](const ::testing::TestParamInfo<Landing>& info) {
                           return "speed" + std::to_string(static_cast<int>(info.param.speed * 10)) + "_angle" +
                                  std::to_string(static_cast<int>(info.param.angle * 10));
                         });

}  // namespace
}  // namespace physics_test
