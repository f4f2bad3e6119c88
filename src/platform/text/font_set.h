#pragma once
// The faces the game's texts are drawn with: Noto Sans CJK (regular and bold, the
// face of the collection that suits the language's forms of Han) found through
// fontconfig, with DejaVu Sans as the fallback for anything it lacks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The face of the Noto CJK collection for a language (a SystemLanguage code):
// Korean forms for Korean, Traditional for Traditional Chinese, else Simplified.
[[nodiscard]] int CjkFaceIndexForLanguage(int language);

// Where the faces are looked for: fontconfig's match for each family first (when
// asked), then these files, Debian's paths. A file that does not open is skipped.
struct FontSources {
  bool askFontconfig = true;
  std::string cjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  std::string cjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
  std::string fallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string fallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// The faces a page brings in `folder` (tools/web/font_subset.py makes them): subsets of
// the collection's face for the language and of DejaVu Sans, with no system lookup.
[[nodiscard]] FontSources BundledFontSources(const std::string& folder, int language);

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen to the bitmap's left edge
  int top = 0;   // from the baseline up to the bitmap's top edge
  float advance = 0;
  std::vector<std::uint8_t> pixels;  // coverage, one byte a pixel, top row first
};

class FontSet {
 public:
  // Opens the faces for `language`; nullptr and a one-line `error` when no usable
  // font is installed.
  [[nodiscard]] static std::unique_ptr<FontSet> Open(int language, std::string& error, const FontSources& sources = {});
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Where a character's glyph is: the first face (bold or regular as asked, then the
  // fallback's) that has it. glyph 0 means no face has it.
  struct Glyph {
    std::uint16_t face = 0;
    std::uint32_t index = 0;
  };
  [[nodiscard]] Glyph Resolve(char32_t code, bool bold) const;
  // The glyph's coverage at `pixelSize` (an em of that many pixels).
  [[nodiscard]] GlyphBitmap Render(Glyph glyph, int pixelSize) const;

  // "NotoSansCJK-Bold.ttc#2, ..." for logs.
  [[nodiscard]] const std::string& description() const { return description_; }

 private:
  struct Library;
  FontSet();

  std::unique_ptr<Library> library_;
  std::string description_;
};

}  // namespace platform
