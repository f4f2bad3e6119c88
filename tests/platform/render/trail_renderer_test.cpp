/*
 * Moves an object in steps of known length and reads back the points its trail recorded. Each
 * Fall() frame moves first and then steps the engine, so a frame's point lies at the new position;
 * ageing and the minimum distance then decide which points exist.
 */
#include "platform/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "render_fixture.h"

using namespace platform;
using testing_support::ExpectNear;

class Trails : public testing_support::RenderTest {
 protected:
  TrailRenderer* MakeTrail() {
    trail = GameObject::Create("ball")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    return trail;
  }

  // Moves the ball down by `step` per frame for `frames` frames.
  void Fall(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      trail->transform().Translate({0, -step, 0}, Space::World);
      Step();
    }
  }

  TrailRenderer* trail = nullptr;
};

TEST_F(Trails, PointsAgeOutAfterTheirTime) {
  MakeTrail();
  Fall(20, 1);
  ASSERT_EQ(trail->positionCount(), 20u);
  ExpectNear(trail->points().front().position, {0, -1, 0});  // oldest first
  ExpectNear(trail->points().back().position, {0, -20, 0});

  // At rest nothing new is recorded; the old points leave oldest first.
  Steps(15);
  // The sixth point has aged 14 + 15 = 29 frames and stays; the fifth has reached 30 and is gone,
  // leaving 15 of 20.
  ASSERT_EQ(trail->positionCount(), 15u) << "a point lives 30 frames of 1/60 s";
  ExpectNear(trail->points().front().position, {0, -6, 0});
  for (const TrailPoint& p : trail->points()) EXPECT_LT(p.age, trail->time);
  Steps(15);
  ASSERT_EQ(trail->positionCount(), 1u) << "only the resting place is left";
  ExpectNear(trail->points().front().position, {0, -20, 0});
  // Age 0 shows that the point at rest is kept fresh rather than expiring.
  EXPECT_EQ(trail->points().front().age, 0);
}

TEST_F(Trails, RecordsOnlyAfterMovingTheMinimumDistance) {
  MakeTrail();
  // Points fall on frames 1, 3, 5, 7 and 9, since one step of 0.06 is too short and two make 0.12.
  Fall(10, 0.06f);  // a new point every second frame
  EXPECT_EQ(trail->positionCount(), 5u);
  for (std::size_t i = 1; i < trail->positionCount(); ++i) {
    EXPECT_GE(glm::distance(trail->points()[i].position, trail->points()[i - 1].position), 0.1f);
  }
  trail->emitting = false;
  Fall(5, 1);
  EXPECT_EQ(trail->positionCount(), 5u) << "not emitting records nothing";
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0u);
}
