#pragma once
// Number curves for effects: a piecewise-linear curve over 0..1 (size over a
// particle's life, a trail's width along its length) and the start values of
// particles (one number or a random one between two).
#include <initializer_list>
#include <vector>

namespace platform {

struct CurveKey {
  float time = 0;
  float value = 0;
  friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

class LinearCurve {
 public:
  // The constant 1.
  LinearCurve() : LinearCurve({{0, 1}}) {}
  // Keys are kept in time order; a time that is not a number throws std::invalid_argument.
  LinearCurve(std::initializer_list<CurveKey> keys);

  [[nodiscard]] static LinearCurve Constant(float value) { return {{0, value}}; }
  [[nodiscard]] static LinearCurve Linear(float start, float end) { return {{0, start}, {1, end}}; }

  void AddKey(float time, float value);
  [[nodiscard]] const std::vector<CurveKey>& keys() const { return keys_; }
  // Before the first key and after the last the nearest key holds; no keys give 0.
  [[nodiscard]] float Evaluate(float t) const;

  friend bool operator==(const LinearCurve&, const LinearCurve&) = default;

 private:
  std::vector<CurveKey> keys_;
};

class MinMaxCurve {
 public:
  enum class Mode { Constant, TwoConstants };

  // Implicit, so that `startSpeed = 5` reads naturally.
  MinMaxCurve(float constant = 0) : constantMin(constant), constantMax(constant) {}
  MinMaxCurve(float min, float max) : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}

  // One draw for a new particle (platform::Random for TwoConstants).
  [[nodiscard]] float Draw() const;

  Mode mode = Mode::Constant;
  float constantMin = 0;
  float constantMax = 0;  // the value of Mode::Constant

  friend bool operator==(const MinMaxCurve&, const MinMaxCurve&) = default;
};

}  // namespace platform
