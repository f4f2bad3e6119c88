/*
 * Returns the constant without using up a random number, or draws between the two bounds.
 */
#include "platform/render/curve.h"

#include "platform/core/random.h"

namespace platform {

float MinMaxCurve::Draw() const {
  if (mode == Mode::Constant) return constantMax;
  return Random::Range(constantMin, constantMax);
}

}  // namespace platform
