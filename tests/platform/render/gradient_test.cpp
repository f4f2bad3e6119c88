/*
 * Checks how colours are read from a Gradient, drawn through a MinMaxGradient and converted
 * between RGB and HSV. Gradient cases build keys, evaluate them at chosen times and compare with
 * values worked out by hand. The drawing case seeds the shared Random first, so its sampled bounds
 * repeat on each run.
 */
#include "platform/render/gradient.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/random.h"
#include "platform/render/curve.h"
#include "render_fixture.h"

using namespace platform;
using testing_support::ExpectColor;

TEST(Gradients, EvaluateBlendsColourAndAlphaKeysSeparately) {
  // Keys out of order and outside 0..1 are sorted and clamped.
  const Gradient g({{Color(0, 0, 1), 1.5f}, {Color(1, 0, 0), 0.2f}, {Color(0, 1, 0), 0.6f}}, {{0.63f, 0}, {0, 1}});
  // Alpha runs from 0.63 at 0 down to 0 at 1 whatever the colour keys do: at 0.4 it is 0.63 * 0.6
  // = 0.378, while the colour is (0.4 - 0.2) / (0.6 - 0.2), half way.
  struct Case {
    float t;
    Color expected;
  } cases[] = {
      {-1, {1, 0, 0, 0.63f}},  // before the first colour key: its colour
      {0.2f, {1, 0, 0, 0.504f}},
      {0.4f, {0.5f, 0.5f, 0, 0.378f}},  // half way from red to green
      {0.8f, {0, 0.5f, 0.5f, 0.126f}},
      {1, {0, 0, 1, 0}},
      {2, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectColor(g.Evaluate(c.t), c.expected);
  }
  EXPECT_EQ(g.colorKeys().front().time, 0.2f);
  EXPECT_EQ(g.colorKeys().back().time, 1.0f);

  Gradient steps = g;
  // Fixed mode takes the first key at or after t, so 0.6 is still green and 0.61 is already blue;
  // the next alpha key is the 0 at time 1.
  steps.mode = GradientMode::Fixed;
  ExpectColor(steps.Evaluate(0.3f), {0, 1, 0, 0});  // the next key's values
  ExpectColor(steps.Evaluate(0.6f), {0, 1, 0, 0});
  ExpectColor(steps.Evaluate(0.61f), {0, 0, 1, 0});
  ExpectColor(Gradient({}, {}).Evaluate(0.5f), Color::white());
}

TEST(Gradients, RefusesMoreThanEightKeysAndKeepsItsOwn) {
  Gradient g({{Color::red(), 0}, {Color::red(), 1}}, {{1, 0}, {0, 1}});
  std::vector<GradientColorKey> nine(9, {Color::white(), 0.5f});
  EXPECT_THROW(g.SetKeys(nine, {{1, 0}}), std::invalid_argument);
  EXPECT_THROW(g.SetKeys({{Color::white(), 0}}, std::vector<GradientAlphaKey>(9)), std::invalid_argument);
  EXPECT_THROW(Gradient(nine, {}), std::invalid_argument);
  // The refused calls must not have changed a key: still red, with alpha half way from 1 to 0.
  ExpectColor(g.Evaluate(0.5f), {1, 0, 0, 0.5f});
  nine.pop_back();
  g.SetKeys(nine, std::vector<GradientAlphaKey>(8));
  EXPECT_EQ(g.colorKeys().size(), 8u);
}

TEST(Gradients, DarkPatternBallColourHasValueBelowHalf) {
  const Color dark(0.05098039f, 0.2313726f, 0.4f);
  float h = 0;
  float s = 0;
  float v = 0;
  Color::RGBToHSV(dark, h, s, v);
  // Value is the largest channel, blue's 0.4, and saturation is the spread over it, about 0.349 /
  // 0.4 = 0.87.
  EXPECT_NEAR(v, 0.4f, 1e-6f);
  EXPECT_LE(v, 0.5f);
  EXPECT_NEAR(s, (0.4f - 0.05098039f) / 0.4f, 1e-5f);
  ExpectColor(Color::HSVToRGB(h, s, v), dark, 1e-5f);
  // The lightened progress bar: same hue and saturation, value 0.7.
  float h2 = 0;
  float s2 = 0;
  float v2 = 0;
  Color::RGBToHSV(Color::HSVToRGB(h, s, 0.7f), h2, s2, v2);
  EXPECT_NEAR(h2, h, 1e-5f);
  EXPECT_NEAR(s2, s, 1e-5f);
  EXPECT_NEAR(v2, 0.7f, 1e-6f);
}

TEST(Gradients, StartColourDrawsFromItsMode) {
  Random::InitState(11);
  const MinMaxGradient single = Color(0.2f, 0.4f, 0.6f);
  ExpectColor(single.Draw(0.9f), {0.2f, 0.4f, 0.6f, 1});
  const MinMaxGradient two(Color(0, 0, 0, 1), Color(1, 0, 0, 1));
  float lowest = 1;
  float highest = 0;
  for (int i = 0; i < 200; ++i) {
    const Color c = two.Draw(0);
    EXPECT_EQ(c.g, 0);
    lowest = std::min(lowest, c.r);
    highest = std::max(highest, c.r);
  }
  EXPECT_LT(lowest, 0.1f);
  EXPECT_GT(highest, 0.9f);
  const MinMaxGradient overCycle = Gradient({{Color::black(), 0}, {Color::white(), 1}}, {});
  // A gradient is read at Draw's argument, here a quarter of the way to white.
  ExpectColor(overCycle.Draw(0.25f), {0.25f, 0.25f, 0.25f, 1});
}
