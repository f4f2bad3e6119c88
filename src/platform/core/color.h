#pragma once
// Colours as the game's content uses them: red, green, blue and alpha from 0 to 1.
#include <algorithm>
#include <cmath>

namespace platform {

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

  [[nodiscard]] static constexpr Color white() { return {1, 1, 1, 1}; }
  [[nodiscard]] static constexpr Color black() { return {0, 0, 0, 1}; }
  [[nodiscard]] static constexpr Color red() { return {1, 0, 0, 1}; }
  [[nodiscard]] static constexpr Color clear() { return {0, 0, 0, 0}; }

  [[nodiscard]] static Color Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }

  // Hue, saturation and value, each from 0 to 1.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = std::max({rgb.r, rgb.g, rgb.b});
    const float min = std::min({rgb.r, rgb.g, rgb.b});
    const float delta = max - min;
    v = max;
    s = max > 0 ? delta / max : 0;
    if (delta <= 0) {
      h = 0;
      return;
    }
    float hue;
    if (max == rgb.r) {
      hue = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
      hue = 2 + (rgb.b - rgb.r) / delta;
    } else {
      hue = 4 + (rgb.r - rgb.g) / delta;
    }
    hue /= 6;
    h = hue < 0 ? hue + 1 : hue;
  }

  [[nodiscard]] static Color HSVToRGB(float h, float s, float v) {
    h = h - std::floor(h);
    const float sector = h * 6;
    const int i = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (i) {
      case 0: return {v, t, p};
      case 1: return {q, v, p};
      case 2: return {p, v, t};
      case 3: return {p, q, v};
      case 4: return {t, p, v};
      default: return {v, p, q};
    }
  }

  // A colour seen through another, channel by channel (a tint).
  friend constexpr Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

// Anything with one colour that animations and themes may set: texts, images,
// sprites, 3D texts. Colour curves of an animation clip drive it.
class Colored {
 public:
  virtual ~Colored() = default;
  [[nodiscard]] virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

}  // namespace platform
