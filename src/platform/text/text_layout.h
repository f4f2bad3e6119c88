#pragma once
// Lays styled text out in a box: glyphs from the atlas, lines broken at "\n" and
// wherever a word (or, in Chinese and Korean, a character) would leave the box,
// each line aligned horizontally and the block vertically.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/glyph_atlas.h"

namespace platform {

struct TextSpan {
  std::string text;  // UTF-8
  glm::vec4 color{1.0f};
  bool bold = false;
  float pixelSize = 16;  // the em in layout units
};

struct LaidOutGlyph {
  glm::vec2 min{0.0f};  // layout units from the box's bottom left, y up
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};  // atlas pixels; uvMin is the top left
  glm::vec2 uvMax{0.0f};
  glm::vec4 color{1.0f};
};

struct TextLayoutOptions {
  glm::vec2 box{0.0f};   // width and height in layout units
  float horizontal = 0;  // where the block sits: 0 left, 0.5 centre, 1 right
  float vertical = 0;    // 0 top, 0.5 middle, 1 bottom
  bool wrap = true;      // break lines that are wider than the box
  // How lines align within the block (0 left, 0.5 centre, 1 right); none: as the
  // block (UI labels), while 3D texts anchor the block and align lines apart.
  std::optional<float> lineAlignment = std::nullopt;
  // Layout units per pixel of the atlas glyphs: glyphs are rasterised at
  // pixelSize / unitsPerPixel pixels so that they stay crisp when the layout is scaled.
  float unitsPerPixel = 1;
};

struct TextLayoutResult {
  std::vector<LaidOutGlyph> glyphs;
  std::vector<char32_t> missing;  // characters no face has (not whitespace)
  glm::vec2 size{0.0f};           // the block's width and height
};

// The atlas may start over while laying out (see GlyphAtlas): the result is then
// laid out again, so it always refers to the atlas as it is afterwards.
[[nodiscard]] TextLayoutResult LayOutText(const std::vector<TextSpan>& spans, const TextLayoutOptions& options,
                                          const FontSet& fonts, GlyphAtlas& atlas);

// The rasterised size for an em of `pixels`: whole pixels, coarser steps for large
// text so that animated sizes do not fill the atlas with near copies.
[[nodiscard]] int QuantisePixelSize(float pixels);

}  // namespace platform
