#pragma once
// How a colour on screen looks to a viewer with a red-green colour vision deficiency,
// and how far apart two colours look.
//
// Simulation: Machado, Oliveira and Fernandes, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency", IEEE TVCG 15(6), 2009, severity 1.0 (full
// protanopia and deuteranopia), their 3 x 3 matrices applied to linear RGB.
// Distance: CIE76 colour difference (Euclidean distance in CIE L*a*b*, D65 white)
// between sRGB colours.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace testing_support {

enum class Vision { Normal, Protanopia, Deuteranopia };

class ColourVision {
 public:
  // An 8-bit sRGB pixel as the viewer sees it, still 8-bit sRGB scaled to 0..1.
  [[nodiscard]] static glm::vec3 Seen(glm::ivec3 pixel, Vision vision) {
    glm::vec3 linear(ToLinear(pixel.r / 255.0f), ToLinear(pixel.g / 255.0f), ToLinear(pixel.b / 255.0f));
    // glm matrices are column-major: these are the papers' rows, transposed.
    static const glm::mat3 protan = glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f,  //
                                                             0.114503f, 0.786281f, 0.099216f,   //
                                                             -0.003882f, -0.048116f, 1.051998f));
    static const glm::mat3 deutan = glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f,  //
                                                             0.280085f, 0.672501f, 0.047413f,   //
                                                             -0.011820f, 0.042940f, 0.968881f));
    if (vision == Vision::Protanopia) linear = protan * linear;
    if (vision == Vision::Deuteranopia) linear = deutan * linear;
    linear = glm::clamp(linear, 0.0f, 1.0f);
    return {ToSrgb(linear.r), ToSrgb(linear.g), ToSrgb(linear.b)};
  }

  // CIE76 delta E between two sRGB colours (0..1).
  [[nodiscard]] static float DeltaE(glm::vec3 a, glm::vec3 b) { return glm::distance(Lab(a), Lab(b)); }

 private:
  static float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
  static float ToSrgb(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; }

  static glm::vec3 Lab(glm::vec3 srgb) {
    const glm::vec3 l(ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b));
    // sRGB primaries to XYZ, relative to the D65 white.
    const glm::vec3 xyz(0.4124f * l.r + 0.3576f * l.g + 0.1805f * l.b, 0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b,
                        0.0193f * l.r + 0.1192f * l.g + 0.9505f * l.b);
    const glm::vec3 n = xyz / glm::vec3(0.95047f, 1.0f, 1.08883f);
    const auto f = [](float t) { return t > 216.0f / 24389 ? std::cbrt(t) : (24389.0f / 27 * t + 16) / 116; };
    return {116 * f(n.y) - 16, 500 * (f(n.x) - f(n.y)), 200 * (f(n.y) - f(n.z))};
  }
};

}  // namespace testing_support
