/*
 * Holds colour and alpha keys as two independent lists, samples both at the same t and joins the
 * results into one colour. SetKeys passes each list through Prepare, and Sample depends on the
 * time order and the 0..1 range this ensures. MinMaxGradient builds on that to choose a colour per
 * draw.
 */
#include "platform/render/gradient.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/random.h"

namespace platform {
namespace {

template <class Key>
void Prepare(std::vector<Key>& keys, const char* kind) {
  if (keys.size() > Gradient::maxKeys) {
    throw std::invalid_argument(std::string("Gradient: at most 8 ") + kind + " keys, got " +
                                std::to_string(keys.size()));
  }
  for (Key& key : keys) {
    // Clamping would let NaN through, and the sort needs times that can be ordered. Infinite times
    // pass and clamp to 0 or 1.
    if (std::isnan(key.time))
      throw std::invalid_argument(std::string("Gradient: a ") + kind + " key's time is not a number");
    key.time = std::clamp(key.time, 0.0f, 1.0f);
  }
  // Stable, so keys with equal times keep the caller's order, which decides the value on each side
  // of a hard step.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Blends (or steps) between the keys around t; `value` reads what a key holds.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value none, Read value) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return value(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& next = keys[i];
    if (t > next.time) continue;
    if (mode == GradientMode::Fixed) return value(next);
    const Key& previous = keys[i - 1];
    const float span = next.time - previous.time;
    // Here t lies after the previous key and at or before the next: keys at 0.2 and 0.6 with t =
    // 0.3 give f = 0.1 / 0.4 = 0.25.
    const float f = span > 0 ? (t - previous.time) / span : 1.0f;
    return value(previous) + (value(next) - value(previous)) * f;
  }
  return value(keys.back());
}

}  // namespace

Gradient::Gradient() : Gradient({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode gradientMode)
    : mode(gradientMode) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  // Both are checked before either is taken, so a bad call changes nothing.
  Prepare(colorKeys, "colour");
  Prepare(alphaKeys, "alpha");
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  const glm::vec3 rgb = Sample(colorKeys_, t, mode, glm::vec3(1.0f),
                               [](const GradientColorKey& k) { return glm::vec3(k.color.r, k.color.g, k.color.b); });
  const float a = Sample(alphaKeys_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, a};
}

Color MinMaxGradient::Draw(float cycleTime) const {
  switch (mode) {
    case Mode::Color: return colorMax;
    // One random number drives the whole blend, so the result lies on the line between the two
    // colours.
    case Mode::TwoColors: return Color::Lerp(colorMin, colorMax, Random::value());
    case Mode::Gradient: return gradient.Evaluate(cycleTime);
    case Mode::RandomColor: return gradient.Evaluate(Random::value());
  }
  // Reached only if mode holds a value outside the enum.
  return colorMax;
}

}  // namespace platform
