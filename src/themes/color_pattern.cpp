/*
 * Turns stored channel arrays into opaque colours and compares colours by squared distance;
 * SamePattern builds on both, so alpha never tells two patterns apart.
 */
#include "themes/color_pattern.h"

#include <vector>

namespace torre {
namespace {

platform::Color Opaque(const std::vector<float>& rgb) {
  const auto channel = [&](std::size_t i) { return i < rgb.size() ? rgb[i] : 0.0f; };
  return {channel(0), channel(1), channel(2), 1};
}

}  // namespace

platform::Color colorPlayer(const ColorPattern& p) {
  return Opaque(p.player);
}
platform::Color colorPlataforma(const ColorPattern& p) {
  return Opaque(p.plataforma);
}
platform::Color colorEje(const ColorPattern& p) {
  return Opaque(p.eje);
}
platform::Color colorMuerte(const ColorPattern& p) {
  return Opaque(p.muerte);
}
platform::Color colorGradienteMin(const ColorPattern& p) {
  return Opaque(p.gradienteMin);
}
platform::Color colorGradienteMax(const ColorPattern& p) {
  return Opaque(p.gradienteMax);
}

bool SameColor(const platform::Color& a, const platform::Color& b) {
  const float dr = a.r - b.r;
  const float dg = a.g - b.g;
  const float db = a.b - b.b;
  const float da = a.a - b.a;
  // The limit applies to the squared distance: one channel off by 0.000009 gives 8.1e-11 and
  // matches, off by 0.00002 gives 4e-10 and does not.
  return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

// Compares values, so a pattern read from a file matches its catalogue entry although they are
// separate objects.
bool SamePattern(const ColorPattern& a, const ColorPattern& b) {
  return SameColor(colorPlayer(a), colorPlayer(b)) && SameColor(colorPlataforma(a), colorPlataforma(b)) &&
         SameColor(colorEje(a), colorEje(b)) && SameColor(colorMuerte(a), colorMuerte(b));
}

}  // namespace torre
