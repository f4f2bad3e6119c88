#pragma once
// Tinting: a colour seen through another, channel by channel (material colour times
// a sprite's or a particle's own colour).
#include "platform/core/color.h"

namespace platform {

[[nodiscard]] constexpr Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace platform
