#pragma once
// The fonts and the glyph atlas with its GL texture, shared by the UI and the 3D
// texts so that both draw from one texture. Upload() before drawing sends the rows
// that new glyphs touched.
#include <memory>
#include <string>

#include "platform/text/font_set.h"
#include "platform/text/glyph_atlas.h"

namespace platform {

class GlTextAtlas {
 public:
  explicit GlTextAtlas(std::unique_ptr<FontSet> fonts);
  ~GlTextAtlas();
  GlTextAtlas(const GlTextAtlas&) = delete;
  GlTextAtlas& operator=(const GlTextAtlas&) = delete;

  [[nodiscard]] FontSet& fonts() const { return *fonts_; }
  [[nodiscard]] GlyphAtlas& atlas() { return *atlas_; }
  // Atlas pixels to texture coordinates.
  [[nodiscard]] float texelScale() const { return 1.0f / static_cast<float>(atlas_->size()); }
  // Brings the texture up to date and binds it to unit 0.
  void Upload();

 private:
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<GlyphAtlas> atlas_;
  unsigned texture_ = 0;
};

}  // namespace platform
