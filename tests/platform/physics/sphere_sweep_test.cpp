// The closed-form first touch of a moving sphere and a triangle, against a search along
// the move and against cases worked out by hand.
#include "platform/physics/sphere_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace platform::internal {
namespace {

btScalar DistanceToSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar t = ab.length2() > 0 ? btClamped((p - a).dot(ab) / ab.length2(), btScalar(0), btScalar(1)) : 0;
  return (p - (a + ab * t)).length();
}

// Distance from p to triangle a b c the plain way: straight down onto the face where p
// lies over it, else to the nearest edge.
btScalar Distance(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 n = (b - a).cross(c - a);
  if (n.length2() > 0) {
    const btVector3 unit = n.normalized();
    const btScalar height = (p - a).dot(unit);
    const btVector3 q = p - unit * height;
    if ((b - a).cross(q - a).dot(n) >= 0 && (c - b).cross(q - b).dot(n) >= 0 && (a - c).cross(q - c).dot(n) >= 0) {
      return std::abs(height);
    }
  }
  return std::min({DistanceToSegment(p, a, b), DistanceToSegment(p, b, c), DistanceToSegment(p, c, a)});
}

// Where along the move the sphere first comes within reach, by small steps and then
// halving the step that reached; nothing when it never does. `deepest` is the least
// clearance over the whole move (below zero: into the triangle's reach).
std::optional<btScalar> FirstTouchBySearch(const btVector3& start, const btVector3& motion, btScalar radius,
                                           const btVector3& a, const btVector3& b, const btVector3& c,
                                           btScalar& deepest) {
  constexpr int kSteps = 4000;
  const auto clearance = [&](btScalar t) { return Distance(start + motion * t, a, b, c) - radius; };
  deepest = BT_LARGE_FLOAT;
  std::optional<btScalar> first;
  for (int i = 1; i <= kSteps; ++i) {
    const btScalar t = btScalar(i) / kSteps;
    deepest = std::min(deepest, clearance(t));
    if (first || clearance(t) > 0) continue;
    btScalar before = btScalar(i - 1) / kSteps;
    btScalar after = t;
    for (int k = 0; k < 30; ++k) {
      const btScalar mid = (before + after) / 2;
      (clearance(mid) > 0 ? before : after) = mid;
    }
    first = after;
  }
  return first;
}

TEST(SphereSweepTest, FirstTouchAgreesWithASearchAlongTheMove) {
  std::mt19937 random(7);
  std::uniform_real_distribution<btScalar> unit(-1, 1);
  const auto point = [&](btScalar scale) { return btVector3(unit(random), unit(random), unit(random)) * scale; };
  int touches = 0;
  int misses = 0;
  for (int n = 0; n < 300; ++n) {
    const btVector3 a = point(1);
    const btVector3 b = point(1);
    const btVector3 c = point(1);
    const btScalar radius = 0.1f + 0.3f * (unit(random) + 1) / 2;
    const btVector3 start = point(2.5f);
    // Mostly towards the triangle, so that most moves touch it.
    const btVector3 motion = ((a + b + c) / 3 - start) * (0.5f + (unit(random) + 1)) + point(0.6f);
    if (Distance(start, a, b, c) <= radius + 1e-3f) continue;  // touching at the start: a case of its own
    btScalar deepest = 0;
    const auto expected = FirstTouchBySearch(start, motion, radius, a, b, c, deepest);
    if (std::abs(deepest) < 1e-3f) continue;  // a graze: too close to call either way
    const auto hit = SweepSphereTriangle(start, motion, radius, a, b, c);
    if (!expected) {
      ++misses;
      EXPECT_FALSE(hit) << "case " << n << ": a touch at " << hit->fraction;
      continue;
    }
    ++touches;
    ASSERT_TRUE(hit) << "case " << n << ": no touch, expected at " << *expected;
    EXPECT_NEAR(hit->fraction, *expected, 1e-4f) << "case " << n;
    // The normal points from the touched point to the centre, one radius away.
    const btVector3 centre = start + motion * hit->fraction;
    EXPECT_NEAR(hit->normal.length(), 1, 1e-4f) << "case " << n;
    EXPECT_NEAR((centre - hit->point).length(), radius, 1e-3f) << "case " << n;
    EXPECT_GT((centre - hit->point).normalized().dot(hit->normal), 0.999f) << "case " << n;
    EXPECT_LT(Distance(hit->point, a, b, c), 1e-4f) << "case " << n << ": the point is off the triangle";
    EXPECT_LT(hit->normal.dot(motion), 0) << "case " << n << ": a touch must stop the move";
  }
  EXPECT_GT(touches, 150);  // both kinds were tried
  EXPECT_GT(misses, 20);
}

struct Case {
  const char* name;
  btVector3 start;
  btVector3 motion;
  std::optional<btScalar> fraction;  // nothing: no touch
  btVector3 normal;
};

// A triangle on the floor (y = 0) with corners (0,0,0), (2,0,0), (0,0,2), a sphere of 0.5.
TEST(SphereSweepTest, WorkedCases) {
  const btVector3 a(0, 0, 0);
  const btVector3 b(2, 0, 0);
  const btVector3 c(0, 0, 2);
  const btScalar r = 0.5f;
  const btScalar diagonal = std::sqrt(btScalar(0.5f));
  const Case cases[] = {
      {"straight down onto the face", {0.5f, 2, 0.5f}, {0, -3, 0}, 0.5f, {0, 1, 0}},
      {"up onto the face from below", {0.5f, -1, 0.5f}, {0, 2, 0}, 0.25f, {0, -1, 0}},
      {"stops short of the face", {0.5f, 2, 0.5f}, {0, -1, 0}, std::nullopt, {}},
      {"moving away from the face", {0.5f, 1, 0.5f}, {0, 1, 0}, std::nullopt, {}},
      {"gliding along above the face", {-3, 0.6f, 0.5f}, {6, 0, 0}, std::nullopt, {}},
      {"sideways into the edge x = 0", {-2, 0, 1}, {2, 0, 0}, 0.75f, {-1, 0, 0}},
      {"down past the edge x = 0, clipping it", {-0.3f, 2, 1}, {0, -4, 0}, (2 - 0.4f) / 4, {-0.6f, 0.8f, 0}},
      {"into the corner at the origin", {-1, 0, -1}, {1, 0, 1}, 1 - r * diagonal, {-diagonal, 0, -diagonal}},
      {"past the corner, out of reach", {-1, 0, -0.4f}, {3, 0, -3}, std::nullopt, {}},
      {"touching at the start and moving in", {0.5f, 0.4f, 0.5f}, {0, -1, 0}, 0, {0, 1, 0}},
      {"touching at the start and moving out", {0.5f, 0.4f, 0.5f}, {0, 1, 0}, std::nullopt, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto hit = SweepSphereTriangle(k.start, k.motion, r, a, b, c);
    if (!k.fraction) {
      EXPECT_FALSE(hit) << "touched at " << hit->fraction;
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->fraction, *k.fraction, 1e-5f);
    EXPECT_NEAR(hit->normal.x(), k.normal.x(), 1e-5f);
    EXPECT_NEAR(hit->normal.y(), k.normal.y(), 1e-5f);
    EXPECT_NEAR(hit->normal.z(), k.normal.z(), 1e-5f);
  }
}

TEST(SphereSweepTest, ATriangleWithoutAreaIsTouchedAlongItsLength) {
  // All three corners on one line: only its edges can be met.
  const auto hit = SweepSphereTriangle({1, 2, 0}, {0, -4, 0}, 0.5f, {0, 0, 0}, {1, 0, 0}, {2, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->fraction, 1.5f / 4, 1e-5f);
  EXPECT_NEAR(hit->normal.y(), 1, 1e-5f);
  EXPECT_FALSE(SweepSphereTriangle({1, 2, 1}, {0, -4, 0}, 0.5f, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}));
}

}  // namespace
}  // namespace platform::internal
