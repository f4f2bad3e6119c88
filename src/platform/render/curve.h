#pragma once
// The start values of particles: one number, or a random one between two. Curves over
// a particle's life or along a trail are AnimationCurves (core/animation_curve.h).

namespace platform {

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
