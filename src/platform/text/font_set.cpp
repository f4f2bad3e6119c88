/*
 * Opens up to four FreeType faces, finds which of them has a character, and rasterises its glyph
 * to coverage bytes. Open settles a file for each slot of the face table and keeps the faces that
 * load. The Glyph that Resolve returns carries a slot number, so it must go back to the same set's
 * Render. Render sets the size on the shared face and reads its one glyph slot, so calls on one
 * set must not overlap.
 */
#include "platform/text/font_set.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/device/device.h"
#include "platform/text/system_fonts.h"

namespace platform {
namespace {

// The system's file for `family` when asked and it has one, else `known`.
FontFile Find(const FontSources& sources, const std::string& family, bool bold, const std::string& known) {
  if (sources.askFontconfig) {
    if (std::optional<FontFile> found = FindSystemFont(family, bold)) return *found;
  }
  return FontFile{known, 0};
}

FontFile CjkFile(const FontSources& sources, bool bold, int language) {
  // Only a collection takes the language's face number. A single-face file such as
  // NotoSansCJK-Regular-2.otf, where the number is part of the name, keeps the index Find gave it:
  // 0 for a known path.
  FontFile file = Find(sources, "Noto Sans CJK SC", bold, bold ? sources.cjkBold : sources.cjkRegular);
  // Every face of the collection covers every script; the face picks the Han forms.
  if (file.path.ends_with(".ttc")) file.index = CjkFaceIndexForLanguage(language);
  return file;
}

FontFile FallbackFile(const FontSources& sources, bool bold) {
  return Find(sources, "DejaVu Sans", bold, bold ? sources.fallbackBold : sources.fallbackRegular);
}

}  // namespace

int CjkFaceIndexForLanguage(int language) {
  if (language == SystemLanguage::Korean) return 1;
  if (language == SystemLanguage::ChineseTraditional) return 3;
  return 2;
}

FontSources BundledFontSources(const std::string& folder, int language) {
  const std::string face = std::to_string(CjkFaceIndexForLanguage(language));
  const std::filesystem::path dir(folder);
  FontSources sources;
  sources.askFontconfig = false;
  sources.cjkRegular = (dir / ("NotoSansCJK-Regular-" + face + ".otf")).string();
  sources.cjkBold = (dir / ("NotoSansCJK-Bold-" + face + ".otf")).string();
  sources.fallbackRegular = (dir / "DejaVuSans.ttf").string();
  sources.fallbackBold = (dir / "DejaVuSans-Bold.ttf").string();
  return sources;
}

// Faces in lookup order: main regular, main bold, fallback regular, fallback bold
// (null where a file would not open).
struct FontSet::Library {
  FT_Library freetype = nullptr;
  FT_Face faces[4] = {nullptr, nullptr, nullptr, nullptr};

  ~Library() {
    // Faces go before the library: FT_Done_FreeType frees those still open, so closing one
    // afterwards would touch freed memory.
    for (FT_Face face : faces) {
      if (face) FT_Done_Face(face);
    }
    if (freetype) FT_Done_FreeType(freetype);
  }
};

FontSet::FontSet() : library_(std::make_unique<Library>()) {}
FontSet::~FontSet() = default;

std::unique_ptr<FontSet> FontSet::Open(int language, std::string& error, const FontSources& sources) {
  std::unique_ptr<FontSet> set(new FontSet());
  if (FT_Init_FreeType(&set->library_->freetype) != 0) {
    error = "fonts: FreeType would not start";
    return nullptr;
  }
  const FontFile files[4] = {CjkFile(sources, false, language), CjkFile(sources, true, language),
                             FallbackFile(sources, false), FallbackFile(sources, true)};
  for (int i = 0; i < 4; ++i) {
    FT_Face face = nullptr;
    // A file that fails leaves its slot null instead of moving later faces up, since Resolve tells
    // weight and family by position.
    if (FT_New_Face(set->library_->freetype, files[i].path.c_str(), files[i].index, &face) != 0) continue;
    set->library_->faces[i] = face;
    if (!set->description_.empty()) set->description_ += ", ";
    set->description_ +=
        std::filesystem::path(files[i].path).filename().string() + "#" + std::to_string(files[i].index);
  }
  // A bold face alone is not enough, because regular text is looked up only in slots 0 and 2.
  if (!set->library_->faces[0] && !set->library_->faces[2]) {
    error = "fonts: neither Noto Sans CJK nor DejaVu Sans is installed";
    return nullptr;
  }
  return set;
}

FontSet::Glyph FontSet::Resolve(char32_t code, bool bold) const {
  // Bold tries 1, 0, 3, 2: a character the bold main face lacks comes from the regular main face
  // before the bold fallback. Regular gives 0, 0, 2, 2, where the repeats change nothing.
  const int order[4] = {bold ? 1 : 0, 0, bold ? 3 : 2, 2};
  for (int face : order) {
    FT_Face f = library_->faces[face];
    if (!f) continue;
    if (const FT_UInt index = FT_Get_Char_Index(f, code); index != 0) {
      return {static_cast<std::uint16_t>(face), index};
    }
  }
  return {};
}

GlyphBitmap FontSet::Render(Glyph glyph, int pixelSize) const {
  GlyphBitmap bitmap;
  FT_Face face = library_->faces[glyph.face];
  if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return bitmap;
  if (FT_Load_Glyph(face, glyph.index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return bitmap;
  const FT_GlyphSlot slot = face->glyph;
  bitmap.width = static_cast<int>(slot->bitmap.width);
  bitmap.height = static_cast<int>(slot->bitmap.rows);
  bitmap.left = slot->bitmap_left;
  bitmap.top = slot->bitmap_top;
  // FreeType counts the advance in 64ths of a pixel: 672 is 10.5 pixels.
  bitmap.advance = static_cast<float>(slot->advance.x) / 64.0f;
  bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
  for (int row = 0; row < bitmap.height; ++row) {
    // Rows are copied one by one because the pitch, in bytes, may be more than the width.
    const unsigned char* source = slot->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch;
    std::copy(source, source + bitmap.width, bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width);
  }
  return bitmap;
}

}  // namespace platform
