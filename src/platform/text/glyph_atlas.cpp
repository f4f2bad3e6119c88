/*
 * Packs coverage bitmaps into one square image, left to right on shelves, and caches where each
 * one went. Get and GetMask look up a 64-bit key and on a miss pass the pixels to Insert, which
 * finds room through Place. A full image is wiped by Reset, which also ends the life of references
 * returned earlier. TakeDirtyRows tells which rows to upload.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kPadding = 1;  // keeps linear filtering from bleeding between glyphs
constexpr int kWhiteBlock = 3;
// Masks take face number 0xFFFF, which no font set reaches.
constexpr std::uint64_t kMaskKeys = 0xFFFFull << 48;

// Face, size and glyph index have their own bits: face 2 at 20 pixels, index 5, gives
// 0x0002001400000005.
std::uint64_t Key(FontSet::Glyph glyph, int pixelSize) {
  return (static_cast<std::uint64_t>(glyph.face) << 48) | (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32) |
         glyph.index;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int size) : size_(size) {
  Reset();
}

void GlyphAtlas::Reset() {
  pixels_.assign(static_cast<std::size_t>(size_) * size_, 0);
  for (int y = 0; y < kWhiteBlock; ++y) {
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * size_, kWhiteBlock, 0xFF);
  }
  glyphs_.clear();
  pen_ = {kWhiteBlock + kPadding, 0};
  shelfHeight_ = kWhiteBlock;
  dirtyBegin_ = 0;
  dirtyEnd_ = size_;
  ++generation_;
}

bool GlyphAtlas::Place(glm::ivec2 glyphSize, glm::ivec2& at) {
  const glm::ivec2 padded = glyphSize + kPadding;
  if (padded.x > size_ || padded.y > size_) return false;
  // With a 2048 atlas and the pen at x 2040, a glyph 10 wide needs 2051, so it opens a new shelf
  // below the tallest entry of this one.
  if (pen_.x + padded.x > size_) {
    pen_ = {0, pen_.y + shelfHeight_ + kPadding};
    shelfHeight_ = 0;
  }
  if (pen_.y + padded.y > size_) return false;
  at = pen_;
  pen_.x += padded.x;
  shelfHeight_ = std::max(shelfHeight_, glyphSize.y);
  return true;
}

const AtlasGlyph& GlyphAtlas::Get(const FontSet& fonts, FontSet::Glyph glyph, int pixelSize) {
  const std::uint64_t key = Key(glyph, pixelSize);
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

  const GlyphBitmap bitmap = fonts.Render(glyph, pixelSize);
  return Insert(key, {{0, 0}, {bitmap.width, bitmap.height}, {bitmap.left, bitmap.top}, bitmap.advance},
                bitmap.pixels.data(), bitmap.width);
}

const AtlasGlyph& GlyphAtlas::GetMask(std::uint32_t id, glm::ivec2 size, const std::vector<std::uint8_t>& coverage) {
  const std::uint64_t key = kMaskKeys | id;
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  // Too few bytes for the size would be read past their end, so such a mask is stored empty.
  if (coverage.size() < static_cast<std::size_t>(std::max(size.x, 0)) * static_cast<std::size_t>(std::max(size.y, 0))) {
    size = {0, 0};
  }
  return Insert(key, {{0, 0}, size, {0, 0}, 0}, coverage.data(), size.x);
}

const AtlasGlyph& GlyphAtlas::Insert(std::uint64_t key, AtlasGlyph entry, const std::uint8_t* rows, int stride) {
  if (entry.size.x > 0 && entry.size.y > 0) {
    if (!Place(entry.size, entry.position)) {
      Reset();
      // The empty entry is still cached with its advance, so asking again does not cause another
      // reset.
      if (!Place(entry.size, entry.position)) entry.size = {0, 0};  // larger than the whole atlas
    }
    for (int row = 0; row < entry.size.y; ++row) {
      std::copy_n(rows + static_cast<std::ptrdiff_t>(row) * stride, entry.size.x,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(entry.position.y + row) * size_ + entry.position.x);
    }
    if (entry.size.y > 0) {
      dirtyBegin_ = std::min(dirtyBegin_, entry.position.y);
      dirtyEnd_ = std::max(dirtyEnd_, entry.position.y + entry.size.y);
    }
  }
  return glyphs_.emplace(key, entry).first->second;
}

std::pair<int, int> GlyphAtlas::TakeDirtyRows() {
  const std::pair<int, int> rows{dirtyBegin_, dirtyEnd_};
  // An inverted range means no change, and lets the next Insert's min and max set both ends.
  dirtyBegin_ = size_;
  dirtyEnd_ = 0;
  if (rows.first >= rows.second) return {0, 0};
  return rows;
}

}  // namespace platform
