#include "platform/render/curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/random.h"

namespace platform {

LinearCurve::LinearCurve(std::initializer_list<CurveKey> keys) {
  for (const CurveKey& key : keys) AddKey(key.time, key.value);
}

void LinearCurve::AddKey(float time, float value) {
  if (std::isnan(time)) throw std::invalid_argument("LinearCurve: a key's time is not a number");
  const auto at =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
  keys_.insert(at, {time, value});
}

float LinearCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (std::isnan(t) || t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  const auto next =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
  const CurveKey& b = *next;
  const CurveKey& a = *(next - 1);
  const float span = b.time - a.time;
  return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
}

float MinMaxCurve::Draw() const {
  if (mode == Mode::Constant) return constantMax;
  return Random::Range(constantMin, constantMax);
}

}  // namespace platform
