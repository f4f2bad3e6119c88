/*
 * Checks AnimationCurve by sampling it at chosen times and comparing with values worked out by
 * hand. The factories Linear, Smooth and Step build curves from time and value pairs, while AddKey
 * takes full keys with tangents; both end in Evaluate, which ExpectSamples calls for a list of
 * times.
 */
#include "platform/core/animation_curve.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Sample {
  float time;
  float value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "at t=" << s.time;
}

TEST(AnimationCurve, LinearInterpolatesAndHoldsItsEnds) {
  ExpectSamples(AnimationCurve::Linear({{0, 0}, {1, 10}, {2, 0}}),
                {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {1, 10}, {1.5f, 5}, {2, 0}, {3, 0}});
}

TEST(AnimationCurve, SmoothEasesInAndOutAndFollowsTangents) {
  // Two points: flat tangents, so the curve is smoothstep.
  ExpectSamples(AnimationCurve::Smooth({{0, 0}, {1, 1}}), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
  // The middle key gets the Catmull-Rom slope (3 - 0) / 2 = 1.5.
  ExpectSamples(AnimationCurve::Smooth({{0, 0}, {1, 1}, {2, 3}}), {{0.5f, 0.3125f}, {1, 1}});
  // Explicit tangents over a 2 s segment: h10 * span * out + h11 * span * in.
  AnimationCurve curve;
  // A key is time, value, in tangent, out tangent and mode. Halfway, h10 is 0.125 and h11 is
  // -0.125, so the value is 0.125 * 2 * 1 + -0.125 * 2 * -1 = 0.5, although both keys have the
  // value 0.
  curve.AddKey({0, 0, 0, 1, Interpolation::Smooth});
  curve.AddKey({2, 0, -1, 0, Interpolation::Smooth});
  ExpectSamples(curve, {{1, 0.5f}});
}

TEST(AnimationCurve, StepHoldsUntilTheNextKey) {
  ExpectSamples(AnimationCurve::Step({{0, 1}, {0.5f, 0}, {0.8f, 1}}),
                {{0.49f, 1}, {0.5f, 0}, {0.79f, 0}, {0.8f, 1}, {5, 1}});
}

TEST(AnimationCurve, KeysStayInTimeOrderAndReplaceAtTheSameTime) {
  AnimationCurve curve;
  // The later key goes in first and must be sorted behind the one at 0. The third has the same
  // time as the first and replaces it, so halfway the curve reads 10, not 5.
  curve.AddKey({1, 10, 0, 0, Interpolation::Linear});
  curve.AddKey({0, 0, 0, 0, Interpolation::Linear});
  curve.AddKey({1, 20, 0, 0, Interpolation::Linear});
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_FLOAT_EQ(curve.duration(), 1);
  ExpectSamples(curve, {{0.5f, 10}, {1, 20}});
  // A curve without keys evaluates to 0.
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
}

}  // namespace
}  // namespace platform
