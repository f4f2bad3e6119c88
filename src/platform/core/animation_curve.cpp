/*
 * Stores keys sorted by time with no two at the same time, and reads values between them by the
 * mode of the earlier key. The factories insert through AddKey, so points may come in any order,
 * and Evaluate relies on that sorting for its binary search.
 */
#include "platform/core/animation_curve.h"

#include <algorithm>

namespace platform {

AnimationCurve AnimationCurve::FromPoints(std::initializer_list<std::pair<float, float>> points, Interpolation mode) {
  AnimationCurve curve;
  for (const auto& [time, value] : points) curve.AddKey({time, value, 0, 0, mode});
  return curve;
}

AnimationCurve AnimationCurve::Linear(std::initializer_list<std::pair<float, float>> points) {
  return FromPoints(points, Interpolation::Linear);
}

AnimationCurve AnimationCurve::Step(std::initializer_list<std::pair<float, float>> points) {
  return FromPoints(points, Interpolation::Step);
}

AnimationCurve AnimationCurve::Smooth(std::initializer_list<std::pair<float, float>> points) {
  AnimationCurve curve = FromPoints(points, Interpolation::Smooth);
  std::vector<Keyframe>& keys = curve.keys_;
  // End keys keep slope 0. Points (0,0), (1,3), (2,4) give the middle one (4 - 0) / 2 = 2.
  for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
    const float span = keys[i + 1].time - keys[i - 1].time;
    const float slope = span > 0 ? (keys[i + 1].value - keys[i - 1].value) / span : 0.0f;
    keys[i].inTangent = slope;
    keys[i].outTangent = slope;
  }
  return curve;
}

void AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float time) { return k.time < time; });
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
    return;
  }
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // These two returns leave a time strictly between two keys, so next has a key before it and span
  // is above 0.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  const float s = (time - a.time) / span;
  switch (a.interpolation) {
    case Interpolation::Step: return a.value;
    case Interpolation::Linear: return a.value + (b.value - a.value) * s;
    case Interpolation::Smooth: break;
  }
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are per second, so span scales them to the segment. With flat ends from 0 to 1, s =
  // 0.25 gives about 0.156.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace platform
