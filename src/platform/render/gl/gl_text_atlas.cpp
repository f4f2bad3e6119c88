/*
 * Keeps one single-channel texture in step with the glyph atlas in memory: glyphs are added there
 * during layout, and Upload then sends the changed rows and binds the texture for drawing.
 */
#include "platform/render/gl/gl_text_atlas.h"

#include "platform/render/gl/gl_api.h"
#include "platform/ui/text_metrics.h"

namespace platform {

GlTextAtlas::GlTextAtlas(std::unique_ptr<FontSet> fonts)
    : fonts_(std::move(fonts)), atlas_(std::make_unique<GlyphAtlas>()) {
  // Layout measures with the glyphs that will be drawn.
  TextMetrics::Use(fonts_.get(), atlas_.get());
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_->size(), atlas_->size(), 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTextAtlas::~GlTextAtlas() {
  // Comes first, while the fonts handed to TextMetrics in the constructor still exist; the members
  // are destroyed after this body.
  TextMetrics::Release(fonts_.get());
  glDeleteTextures(1, &texture_);
}

void GlTextAtlas::Upload() {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The texture is already bound by now, because callers draw with it even when no row changed.
  const auto [first, end] = atlas_->TakeDirtyRows();
  if (first >= end) return;
  // Rows are one byte per pixel and sent at full width: for rows 10 to 14 of a 1024-wide atlas the
  // data starts 10240 bytes in and 4 rows go up.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas_->size(), end - first, GL_RED, GL_UNSIGNED_BYTE,
                  atlas_->pixels().data() + static_cast<std::size_t>(first) * atlas_->size());
}

}  // namespace platform
