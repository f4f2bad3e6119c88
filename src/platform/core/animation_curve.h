#pragma once
// A keyframed float over time: what every animated property of a clip follows.
#include <initializer_list>
#include <utility>
#include <vector>

namespace platform {

// How a curve moves from a key to the next one.
enum class Interpolation {
  Linear,  // straight line
  Smooth,  // cubic Hermite with the keys' tangents
  Step,    // holds the key's value until the next key (flags)
};

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;                                  // slope arriving at this key (value per second)
  float outTangent = 0;                                 // slope leaving this key
  Interpolation interpolation = Interpolation::Smooth;  // of the segment after this key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;

  // Straight lines between (time, value) points.
  [[nodiscard]] static AnimationCurve Linear(std::initializer_list<std::pair<float, float>> points);
  // Eases through the points: flat at both ends, Catmull-Rom slopes in between, so a
  // two-point curve is an ease-in-out.
  [[nodiscard]] static AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> points);
  // Jumps from value to value (the active flag).
  [[nodiscard]] static AnimationCurve Step(std::initializer_list<std::pair<float, float>> points);

  // Inserts in time order; a key at the time of an existing one replaces it.
  void AddKey(const Keyframe& key);
  [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }
  [[nodiscard]] bool empty() const { return keys_.empty(); }
  // Time of the last key (0 when empty).
  [[nodiscard]] float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  // Before the first key the curve holds its first value, after the last its last; an
  // empty curve reads 0.
  [[nodiscard]] float Evaluate(float time) const;

 private:
  static AnimationCurve FromPoints(std::initializer_list<std::pair<float, float>> points, Interpolation mode);
  std::vector<Keyframe> keys_;
};

}  // namespace platform
