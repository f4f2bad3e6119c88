/*
 * Turns styled spans into positioned, coloured quads that point into the glyph atlas. Shape makes
 * one item per character kept, BreakLines groups the items into lines by index, and LayOutText
 * aligns the block and its lines in the box. Glyphs are measured in atlas pixels, and each item's
 * scale brings them to layout units. The positions hold only for the atlas generation they were
 * made in.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/utf8.h"

namespace platform {
namespace {

// Line box and baseline as fractions of the em: the baseline sits so that capitals
// look centred in their line.
constexpr float kLineHeight = 1.25f;
constexpr float kBaseline = 0.98f;

struct Item {
  char32_t code = 0;
  AtlasGlyph glyph;
  float scale = 1;  // layout units per atlas pixel
  float em = 0;
  glm::vec4 color{1.0f};
};

// Items from begin up to, but not including, end; em is the largest size met, and sets the line's
// height.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0;
  float em = 0;
};

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000;
}

// A no-break space looks like a space and keeps its neighbours on one line.
constexpr char32_t kNoBreakSpace = 0xA0;

// Chinese, Japanese and Korean text breaks between any two characters.
bool BreaksAnywhere(char32_t c) {
  // 0x3000 is left to IsSpace, so that its width is dropped at a break.
  return c >= 0x2E80 && c < 0xFF00 && c != 0x3000;
}

float Advance(const Item& item) {
  return item.glyph.advance * item.scale;
}

std::vector<Item> Shape(const std::vector<TextSpan>& spans, const TextLayoutOptions& options, const FontSet& fonts,
                        GlyphAtlas& atlas, std::vector<char32_t>& missing) {
  std::vector<Item> items;
  for (const TextSpan& span : spans) {
    const int pixels = QuantisePixelSize(span.pixelSize / options.unitsPerPixel);
    // Makes up for the rounded raster size: 50 units at one unit per pixel are drawn from a 52
    // pixel glyph at about 0.96.
    const float scale = span.pixelSize / static_cast<float>(pixels);
    for (char32_t code : DecodeUtf8(span.text)) {
      if (code == U'\r') continue;
      Item item{code, {}, scale, span.pixelSize, span.color};
      if (code != U'\n') {
        const bool blank = code == U'\t' || code == kNoBreakSpace;
        const FontSet::Glyph glyph = fonts.Resolve(blank ? U' ' : code, span.bold);
        if (glyph.index == 0 && !IsSpace(code) && !blank) missing.push_back(code);
        // The entry is copied, since a later Get in this loop may reset the atlas and destroy the
        // one referred to.
        item.glyph = atlas.Get(fonts, glyph, pixels);
      }
      items.push_back(item);
    }
  }
  return items;
}

std::vector<Line> BreakLines(const std::vector<Item>& items, const TextLayoutOptions& options) {
  std::vector<Line> lines;
  Line line;
  std::size_t lastBreak = 0;  // index after which the line may end; 0: none yet
  float widthAtBreak = 0;
  auto close = [&](std::size_t end, float width, std::size_t next) {
    line.end = end;
    line.width = width;
    lines.push_back(line);
    line = Line{next, next, 0, 0};
    lastBreak = 0;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    line.em = std::max(line.em, item.em);
    if (item.code == U'\n') {
      close(i, line.width, i + 1);
      continue;
    }
    const float advance = Advance(item);
    // A space never starts a new line, and a line takes at least one item, so a glyph wider than
    // the box still gets placed. The 0.01 keeps rounding from wrapping text that fits exactly.
    if (options.wrap && i > line.begin && !IsSpace(item.code) && line.width + advance > options.box.x + 0.01f) {
      // With a box of 100 and advances of 10, "aaaa bbbbbbbb" overflows at the sixth b: the first
      // line closes after the space with width 40, and the five b's already passed carry 50 over
      // to the next.
      if (lastBreak > line.begin) {
        const std::size_t end = lastBreak;
        float rest = 0;
        for (std::size_t k = end; k < i; ++k) rest += Advance(items[k]);
        close(end, widthAtBreak, end);
        line.width = rest;
        line.em = item.em;
        for (std::size_t k = end; k < i; ++k) line.em = std::max(line.em, items[k].em);
      } else {
        close(i, line.width, i);
        line.em = item.em;
      }
    }
    line.width += advance;
    if (IsSpace(item.code)) {
      lastBreak = i + 1;
      widthAtBreak = line.width - advance;  // a space at a break takes no room
    } else if (BreaksAnywhere(item.code) || (i + 1 < items.size() && BreaksAnywhere(items[i + 1].code))) {
      lastBreak = i + 1;
      widthAtBreak = line.width;
    }
  }
  // Text ending in a newline leaves a last line with no items, which takes the size before it so
  // that it still has height.
  if (line.em == 0 && !items.empty()) line.em = items.back().em;
  close(items.size(), line.width, items.size());
  return lines;
}

}  // namespace

int QuantisePixelSize(float pixels) {
  const float clamped = std::clamp(pixels, 4.0f, 256.0f);
  // Whole pixels up to 48, then steps of 4 (61 gives 60), so that large text of varying size
  // shares fewer rasterised glyphs.
  if (clamped <= 48) return static_cast<int>(std::lround(clamped));
  return static_cast<int>(std::lround(clamped / 4.0f)) * 4;
}

TextLayoutResult LayOutText(const std::vector<TextSpan>& spans, const TextLayoutOptions& options, const FontSet& fonts,
                            GlyphAtlas& atlas) {
  TextLayoutResult result;
  std::vector<Item> items;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A reset while shaping leaves the earlier items with stale positions, so the text is shaped
    // once more, and missing is cleared first to avoid listing characters twice.
    const std::uint32_t generation = atlas.generation();
    result.missing.clear();
    items = Shape(spans, options, fonts, atlas, result.missing);
    if (atlas.generation() == generation) break;
  }
  const std::vector<Line> lines = BreakLines(items, options);

  float blockHeight = 0;
  for (const Line& line : lines) blockHeight += line.em * kLineHeight;
  float blockWidth = 0;
  for (const Line& line : lines) blockWidth = std::max(blockWidth, line.width);
  result.size = {blockWidth, blockHeight};

  // y measured down from the box's top while laying out, flipped at the end.
  float top = (options.box.y - blockHeight) * options.vertical;
  for (const Line& line : lines) {
    const float baseline = top + line.em * kBaseline;
    // With a box of 200, a block of 120, a line of 80 and horizontal 0.5, the pen starts at 60; a
    // lineAlignment of 0 makes it 40.
    float pen = (options.box.x - blockWidth) * options.horizontal +
                (blockWidth - line.width) * options.lineAlignment.value_or(options.horizontal);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      if (item.glyph.size.x > 0 && item.glyph.size.y > 0) {
        const float left = pen + static_cast<float>(item.glyph.bearing.x) * item.scale;
        const float glyphTop = baseline - static_cast<float>(item.glyph.bearing.y) * item.scale;
        const glm::vec2 size = glm::vec2(item.glyph.size) * item.scale;
        LaidOutGlyph out;
        // Here y turns upwards while the atlas runs downwards, so uvMin belongs to the corner at
        // min.x, max.y. In a box 100 high, a glyph top at 5.6 and a height of 14 give y from 80.4
        // to 94.4.
        out.min = {left, options.box.y - (glyphTop + size.y)};
        out.max = {left + size.x, options.box.y - glyphTop};
        out.uvMin = glm::vec2(item.glyph.position);
        out.uvMax = glm::vec2(item.glyph.position + item.glyph.size);
        out.color = item.color;
        result.glyphs.push_back(out);
      }
      pen += Advance(item);
    }
    top += line.em * kLineHeight;
  }
  return result;
}

}  // namespace platform
