#include "platform/render/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {
namespace {

// Fills an image from a coverage function of the point in -1..1 (y up), sampled
// 4 x 4 times a pixel so that the edges come out smooth.
std::vector<std::uint8_t> Fill(int size, const std::function<float(float, float)>& coverage) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0xFF);
  constexpr int kSub = 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float sum = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const float px = (static_cast<float>(x) + (sx + 0.5f) / kSub) / static_cast<float>(size) * 2 - 1;
          const float py = (static_cast<float>(y) + (sy + 0.5f) / kSub) / static_cast<float>(size) * 2 - 1;
          sum += std::clamp(coverage(px, py), 0.0f, 1.0f);
        }
      }
      rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
          static_cast<std::uint8_t>(sum / (kSub * kSub) * 255 + 0.5f);
    }
  }
  return rgba;
}

float SoftDot(float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  // Solid in the middle, a smooth fall to nothing at the rim.
  const float t = std::clamp((1 - r) / 0.55f, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float Splash(float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  const float a = std::atan2(y, x);
  // A blob whose rim wobbles with a few fixed lobes, so no two splats read as circles.
  const float rim =
      0.52f + 0.07f * std::sin(5 * a + 0.4f) + 0.05f * std::sin(8 * a + 1.9f) + 0.04f * std::sin(13 * a + 0.7f);
  float cover = r < rim ? 1.0f : 0.0f;
  // Drops flung out around it.
  struct Drop {
    float angle, distance, radius;
  };
  static constexpr Drop drops[] = {{0.3f, 0.78f, 0.09f},   {1.45f, 0.86f, 0.06f}, {2.4f, 0.74f, 0.08f},
                                   {3.5f, 0.88f, 0.05f},   {4.3f, 0.76f, 0.07f},  {5.4f, 0.84f, 0.06f},
                                   {0.95f, 0.68f, 0.045f}, {5.95f, 0.66f, 0.04f}};
  for (const Drop& d : drops) {
    const float dx = x - d.distance * std::cos(d.angle);
    const float dy = y - d.distance * std::sin(d.angle);
    if (dx * dx + dy * dy < d.radius * d.radius) cover = 1;
  }
  return cover;
}

}  // namespace

std::vector<std::uint8_t> ProceduralTextures::Draw(std::string_view name, int size) {
  if (name == kSplash) return Fill(size, Splash);
  return Fill(size, SoftDot);
}

}  // namespace platform
