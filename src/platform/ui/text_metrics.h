#pragma once
// Measures UI text as the renderer will lay it out, for layout groups and size
// fitters. The renderer shares its fonts and glyph atlas (Use), so measuring
// rasterises only glyphs that are drawn anyway. With none shared (headless runs,
// tests, benchmarks) the first measurement opens the device language's fonts and
// an atlas of its own, so layout is the same with or without a window.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/text/text_layout.h"

namespace platform {

class FontSet;
class GlyphAtlas;

class TextMetrics {
 public:
  // The fonts and atlas to measure with; nullptr for both goes back to the own ones.
  // The caller keeps them alive until it calls Use again.
  static void Use(const FontSet* fonts, GlyphAtlas* atlas);
  // Stops measuring with `fonts` if they are in use (their owner goes away).
  static void Release(const FontSet* fonts);
  // The laid-out block's width and height in layout units: wrapped to `width` when
  // `wrap`, else as wide as its longest line. Zero when no font is installed.
  // `unitsPerPixel` as in TextLayoutOptions (the sizes glyphs are rasterised at).
  [[nodiscard]] static glm::vec2 Measure(const std::vector<TextSpan>& spans, float width, bool wrap,
                                         float unitsPerPixel);
  // Changes whenever the fonts measured with change: sizes measured before are stale.
  [[nodiscard]] static std::uint32_t version();
};

}  // namespace platform
