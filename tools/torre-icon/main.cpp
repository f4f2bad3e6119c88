// Draws the game's icon: a ball over a ring of the tower, on a rounded square. Made in
// code (shapes as signed distances, 4x4 samples a pixel) so the project owns its art.
//
//   torre-icon OUT.png [SIZE] [--maskable]   SIZE in pixels, 16 to 1024 (default 256)
//
// --maskable: the background to every edge and the picture inside the middle circle of
// 80% that a launcher's mask always keeps.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/desktop/screenshot.h"

namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba Over(Rgba under, Rgba top) {
  const float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  const auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

float RoundedSquare(float x, float y, float half, float radius) {
  const float qx = std::abs(x) - half + radius;
  const float qy = std::abs(y) - half + radius;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The picture's share of a maskable icon: the rounded square's corners reach the circle.
constexpr float kMaskableScale = 0.7f;

// The colour of one sample; x and y run from -1 to 1, y downwards (beyond, on a
// maskable icon's margin).
Rgba Sample(float x, float y, bool fullBleed) {
  Rgba c{0, 0, 0, 0};
  if (!fullBleed && RoundedSquare(x, y, 0.96f, 0.22f) > 0) return c;
  // Background: the pale-to-warm gradient of a light pattern.
  const float t = std::clamp((y + 1) / 2, 0.0f, 1.0f);
  c = {0.99f - 0.06f * t, 0.78f - 0.22f * t, 0.42f - 0.12f * t, 1};
  // The tower's axis.
  if (std::abs(x) < 0.17f) c = Over(c, {0.16f, 0.17f, 0.22f, 1});
  // A ring seen from above at an angle: an ellipse band with a gap on the right and a
  // deadly segment on the left.
  const float ex = x / 0.86f;
  const float ey = (y - 0.42f) / 0.3f;
  const float r = std::hypot(ex, ey);
  const float angle = std::atan2(ey, ex);  // 0 to the right, positive downwards
  const bool onRing = r < 1 && r > 0.3f && !(angle > -0.55f && angle < 0.35f);
  if (onRing) {
    const bool front = ey > 0 || std::abs(x) >= 0.17f;
    if (front) {
      const bool deadly = angle > 2.2f || angle < -2.5f;
      Rgba ring = deadly ? Rgba{0.89f, 0.1f, 0.1f, 1} : Rgba{0.2f, 0.2f, 0.24f, 1};
      if (deadly && std::fmod(std::abs(x * 9 + y * 9), 2.0f) < 0.8f) ring = {0.98f, 0.62f, 0.6f, 1};
      c = Over(c, ring);
    }
  }
  // The ring's edge below the band, for depth.
  const float edge = std::hypot(ex, (y - 0.5f) / 0.3f);
  if (!onRing && edge < 1 && r >= 1 && ey > 0) c = Over(c, {0.1f, 0.1f, 0.13f, 1});
  // The ball with its highlight, and its trail.
  const float bx = x + 0.02f, by = y + 0.22f;
  if (std::abs(bx) < 0.16f && by < 0 && by > -0.62f) c = Over(c, {1, 1, 1, 0.35f * (1 + by / 0.62f)});
  const float ball = std::hypot(bx, by) - 0.26f;
  if (ball < 0) {
    // Shaded from the upper left, with a small bright spot.
    const float shade = std::clamp(0.75f + (-bx - by) * 0.9f, 0.55f, 1.0f);
    const float spot = std::clamp(1 - std::hypot(bx + 0.09f, by + 0.1f) / 0.08f, 0.0f, 1.0f);
    c = Over(c, {std::min(1.0f, 0.96f * shade + spot), (0.3f * shade) + 0.7f * spot, 0.16f * shade + 0.8f * spot, 1});
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const bool maskable = argc > 2 && std::string(argv[argc - 1]) == "--maskable";
  const int given = argc - (maskable ? 1 : 0);
  if (given < 2 || given > 3) {
    std::fprintf(stderr, "usage: torre-icon OUT.png [SIZE] [--maskable]\n");
    return 2;
  }
  const int size = given == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "torre-icon: SIZE must be from 16 to 1024\n");
    return 2;
  }
  constexpr int kSamples = 4;
  platform::FramePixels image;
  image.width = image.height = size;
  image.rgba.resize(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float sum[4] = {0, 0, 0, 0};
      for (int s = 0; s < kSamples * kSamples; ++s) {
        const float scale = maskable ? kMaskableScale : 1.0f;
        const float x = (((px + (s % kSamples + 0.5f) / kSamples) / size) * 2 - 1) / scale;
        const float y = (((py + (s / kSamples + 0.5f) / kSamples) / size) * 2 - 1) / scale;
        const Rgba c = Sample(x, y, maskable);
        sum[0] += c.r * c.a;
        sum[1] += c.g * c.a;
        sum[2] += c.b * c.a;
        sum[3] += c.a;
      }
      std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      const float alpha = sum[3] / (kSamples * kSamples);
      for (int i = 0; i < 3; ++i) {
        out[i] = static_cast<std::uint8_t>(std::lround(255 * (sum[3] > 0 ? sum[i] / sum[3] : 0)));
      }
      out[3] = static_cast<std::uint8_t>(std::lround(255 * alpha));
    }
  }
  if (const std::string error = platform::WritePng(image, argv[1]); !error.empty()) {
    std::fprintf(stderr, "torre-icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
