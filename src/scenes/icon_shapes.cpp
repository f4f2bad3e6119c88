/*
 * Builds shapes as point tests paired with bounding boxes, then rasterises their union by sampling
 * each pixel on a 4 by 4 grid. The builders wrap a test with its box, and most also mark it
 * convex. Draw narrows the shapes by box, first per row and then per pixel, so a box that is too
 * small cuts its shape off. The convex mark lets a fully covered pixel be settled without testing
 * all its samples.
 */
#include "scenes/icon_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torre::icon_shapes {
namespace {

constexpr int kSamples = 4;  // per pixel and axis
// Boxes are grown by this much, so a sample on an edge is never left out by rounding.
constexpr float kSlack = 1e-3f;

// The box is a promise to Draw, which never asks `inside` where the box does not reach; too large
// a box only costs time.
Shape Bounded(std::function<bool(glm::vec2)> inside, glm::vec2 low, glm::vec2 high) {
  return {std::move(inside), low - kSlack, high + kSlack};
}

// Nothing checks the mark: on a shape with a hole or a notch, HoldsWholePixel could fill pixels
// that are partly empty.
Shape AsConvex(Shape shape) {
  shape.convex = true;
  return shape;
}

// Sample (sx, sy) of the pixel at (column, row).
glm::vec2 SampleAt(int column, int row, int sx, int sy) {
  // Samples sit at the centres of the subcells: with 4 per axis, at 0.125, 0.375, 0.625 and 0.875
  // of a pixel. Rows count down from the top while y points up, hence the 1 minus.
  return {(static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / kSamples) / kPixels,
          1.0f - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) / kPixels};
}

// Whether a convex shape holds every sample of the pixel: it does when it holds the four outermost.
bool HoldsWholePixel(const Shape& s, int column, int row) {
  constexpr int kLast = kSamples - 1;
  return s.convex && s.inside(SampleAt(column, row, 0, 0)) && s.inside(SampleAt(column, row, kLast, 0)) &&
         s.inside(SampleAt(column, row, 0, kLast)) && s.inside(SampleAt(column, row, kLast, kLast));
}

}  // namespace

Shape Box(glm::vec2 low, glm::vec2 high, float corner) {
  return AsConvex(Bounded(
      [=](glm::vec2 p) {
        // Folds the point into one quadrant and measures how far it lies past the inner box,
        // shrunk by `corner`. For a box from 0.2 to 0.8 with corner 0.1, (0.8, 0.5) gives q =
        // (0.1, 0) and is inside; (0.8, 0.8) gives a length of 0.141 and is cut off.
        const glm::vec2 q = glm::max(glm::abs(p - (low + high) * 0.5f) - (high - low) * 0.5f + corner, 0.0f);
        return glm::length(q) <= corner;
      },
      glm::min(low, high), glm::max(low, high)));
}

Shape Convex(std::vector<glm::vec2> corners) {
  glm::vec2 low(corners.empty() ? glm::vec2(0.0f) : corners.front());
  glm::vec2 high = low;
  for (const glm::vec2 c : corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  // With no edge to fail, every point is inside, so the box must cover the unit square instead of
  // just the origin.
  if (corners.empty()) return AsConvex(Bounded([](glm::vec2) { return true; }, glm::vec2(-1.0f), glm::vec2(2.0f)));
  return AsConvex(Bounded(
      [corners = std::move(corners)](glm::vec2 p) {
        for (std::size_t i = 0; i < corners.size(); ++i) {
          const glm::vec2 a = corners[i];
          const glm::vec2 edge = corners[(i + 1) % corners.size()] - a;
          // A negative cross product puts the point to the right of the edge, which is outside for
          // counter-clockwise corners. Clockwise ones would reject the interior.
          if (edge.x * (p.y - a.y) - edge.y * (p.x - a.x) < 0) return false;
        }
        return true;
      },
      low, high));
}

Shape Stroke(glm::vec2 a, glm::vec2 b, float halfWidth) {
  const float reach = std::abs(halfWidth);
  return AsConvex(Bounded(
      [=](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        // Finds the nearest point of the segment; the clamp to its ends is what rounds them. The
        // division needs a and b to differ.
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + t * ab)) <= halfWidth;
      },
      glm::min(a, b) - reach, glm::max(a, b) + reach));
}

Shape Disc(glm::vec2 centre, float radius) {
  const float reach = std::abs(radius);
  return AsConvex(
      Bounded([=](glm::vec2 p) { return glm::length(p - centre) <= radius; }, centre - reach, centre + reach));
}

Shape Annulus(glm::vec2 centre, float inner, float outer) {
  const float reach = std::abs(outer);
  // Left unmarked as convex: a pixel's outermost samples can lie on the ring while the hole is
  // between them.
  return Bounded(
      [=](glm::vec2 p) {
        const float r = glm::length(p - centre);
        return r >= inner && r <= outer;
      },
      centre - reach, centre + reach);
}

Shape Wave(glm::vec2 centre, float radius, float halfWidth, float degrees) {
  const float reach = degrees * std::numbers::pi_v<float> / 180.0f;
  // Centre of the upper end cap relative to `centre`; the lower one mirrors it in y.
  const glm::vec2 end{radius * std::cos(reach), radius * std::sin(reach)};
  const float extent = std::abs(radius) + std::abs(halfWidth);
  return Bounded(
      [=](glm::vec2 p) {
        const glm::vec2 d = p - centre;
        const bool onBand = std::abs(glm::length(d) - radius) <= halfWidth;
        const bool onEnd = glm::length(d - end) <= halfWidth || glm::length(d - glm::vec2(end.x, -end.y)) <= halfWidth;
        // The angle is dear: asked only where it decides.
        if (!onBand && !onEnd) return false;
        // Within the opening angle the band decides; beyond it only the round caps count.
        return std::abs(std::atan2(d.y, d.x)) <= reach ? onBand : onEnd;
      },
      centre - extent, centre + extent);
}

std::vector<std::uint8_t> Draw(const std::vector<Shape>& shapes) {
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(kPixels) * kPixels, 0);
  constexpr float kStep = 1.0f / kPixels;
  std::vector<const Shape*> inRow;
  std::vector<const Shape*> inPixel;  // every shape that can hold one of the pixel's samples
  for (int row = 0; row < kPixels; ++row) {
    const float top = 1.0f - static_cast<float>(row) * kStep;
    inRow.clear();
    for (const Shape& s : shapes) {
      // Row 0 spans y from 1 down to 1 - 1/96; a box touching that strip keeps its shape for the
      // row.
      if (s.low.y <= top && s.high.y >= top - kStep) inRow.push_back(&s);
    }
    for (int column = 0; column < kPixels; ++column) {
      const float left = static_cast<float>(column) * kStep;
      inPixel.clear();
      for (const Shape* s : inRow) {
        if (s->low.x <= left + kStep && s->high.x >= left) inPixel.push_back(s);
      }
      if (inPixel.empty()) continue;
      std::uint8_t& pixel = coverage[static_cast<std::size_t>(row) * kPixels + column];
      if (std::any_of(inPixel.begin(), inPixel.end(),
                      [&](const Shape* s) { return HoldsWholePixel(*s, column, row); })) {
        pixel = 255;
        continue;
      }
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const glm::vec2 p = SampleAt(column, row, sx, sy);
          // Adds one per sample however many shapes overlap there, which makes the result a union.
          inside += std::any_of(inPixel.begin(), inPixel.end(), [p](const Shape* s) { return s->inside(p); });
        }
      }
      // Scales 0..16 hits to 0..255, rounding down: 8 hits give 127 and 16 give 255.
      pixel = static_cast<std::uint8_t>(inside * 255 / (kSamples * kSamples));
    }
  }
  return coverage;
}

}  // namespace torre::icon_shapes
