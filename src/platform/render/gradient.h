#pragma once
// Colour gradients over 0..1 with separate colour and alpha keys (at most 8 each),
// and the start-colour choice of particle emitters built on them. Both are values:
// assigning one gives the receiver its own copy.
#include <vector>

#include "platform/core/color.h"

namespace platform {

struct GradientColorKey {
  Color color;  // alpha ignored: alpha keys give it
  float time = 0;
  friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

enum class GradientMode {
  Blend,  // linear between keys
  Fixed,  // the value of the first key at or after t: steps
};

class Gradient {
 public:
  static constexpr std::size_t maxKeys = 8;

  // White and opaque from 0 to 1.
  Gradient();
  // Throws std::invalid_argument for more than 8 keys of a kind or a time that is not
  // a number; times outside 0..1 are clamped; keys are kept in time order.
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode gradientMode = GradientMode::Blend);

  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  [[nodiscard]] const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  [[nodiscard]] const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

  // The colour at t (clamped to 0..1). Before the first key and after the last the
  // nearest key holds; with no keys of a kind, that part is white or opaque.
  [[nodiscard]] Color Evaluate(float t) const;

  GradientMode mode = GradientMode::Blend;

  friend bool operator==(const Gradient&, const Gradient&) = default;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

// A particle's start colour: one colour, a random mix of two, the gradient at the
// emitter's position in its cycle, or a random point of the gradient.
class MinMaxGradient {
 public:
  enum class Mode { Color, TwoColors, Gradient, RandomColor };

  // Implicit, so that `startColor = colour` and `startColor = gradient` read naturally.
  MinMaxGradient() = default;
  MinMaxGradient(Color single) : colorMax(single) {}
  MinMaxGradient(Color min, Color max) : mode(Mode::TwoColors), colorMin(min), colorMax(max) {}
  MinMaxGradient(Gradient g) : mode(Mode::Gradient), gradient(std::move(g)) {}

  // The colour of Mode::Color.
  [[nodiscard]] Color color() const { return colorMax; }
  // One draw for a new particle; `cycleTime` is the emitter's position in its
  // duration, 0..1. Random modes draw from platform::Random.
  [[nodiscard]] Color Draw(float cycleTime) const;

  Mode mode = Mode::Color;
  Color colorMin = Color::white();
  Color colorMax = Color::white();
  Gradient gradient;

  friend bool operator==(const MinMaxGradient&, const MinMaxGradient&) = default;
};

}  // namespace platform
