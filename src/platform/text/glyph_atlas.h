#pragma once
// Glyphs rasterised on demand into one coverage image (one byte a pixel) that the
// renderer keeps as one texture, so every text and UI quad shares it. A small white
// block in the corner lets solid quads use the same texture. When the image is full
// it starts again empty (generation() changes): what was laid out before must be
// laid out again.
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "platform/text/font_set.h"

namespace platform {

struct AtlasGlyph {
  glm::ivec2 position{0};  // top left pixel in the atlas
  glm::ivec2 size{0};
  glm::ivec2 bearing{0};  // left, top, as in GlyphBitmap
  float advance = 0;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 2048);

  // The glyph at `pixelSize`, rasterised now if it is new.
  const AtlasGlyph& Get(const FontSet& fonts, FontSet::Glyph glyph, int pixelSize);
  // A coverage mask drawn elsewhere (a UI sprite), `size.x * size.y` bytes top row
  // first, copied in the first time `id` is asked for; kept apart from the glyphs.
  const AtlasGlyph& GetMask(std::uint32_t id, glm::ivec2 size, const std::vector<std::uint8_t>& coverage);

  [[nodiscard]] int size() const { return size_; }
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // The centre of the white block, in atlas pixels.
  [[nodiscard]] glm::vec2 whitePixel() const { return {1.0f, 1.0f}; }
  [[nodiscard]] std::uint32_t generation() const { return generation_; }
  [[nodiscard]] std::size_t glyphCount() const { return glyphs_.size(); }

  // Rows changed since the last TakeDirtyRows (first, end); empty when none.
  [[nodiscard]] std::pair<int, int> TakeDirtyRows();

 private:
  void Reset();
  const AtlasGlyph& Insert(std::uint64_t key, AtlasGlyph entry, const std::uint8_t* rows, int stride);
  [[nodiscard]] bool Place(glm::ivec2 size, glm::ivec2& at);

  int size_;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  glm::ivec2 pen_{0};
  int shelfHeight_ = 0;
  int dirtyBegin_ = 0;
  int dirtyEnd_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace platform
