/*
 * Lays text out only to learn its size, using one process-wide pair of font set and glyph atlas.
 * Use installs a shared pair or falls back to the private one, which Ready opens on demand.
 * Switching pairs through Use raises the version, which tells callers to discard the sizes they
 * kept.
 */
#include "platform/ui/text_metrics.h"

#include <limits>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/text/font_set.h"
#include "platform/text/glyph_atlas.h"

namespace platform {
namespace {

struct Source {
  const FontSet* fonts = nullptr;
  GlyphAtlas* atlas = nullptr;
  std::uint32_t version = 1;
  // Opened on first need when nothing is shared; kept for the process.
  std::unique_ptr<FontSet> ownFonts;
  std::unique_ptr<GlyphAtlas> ownAtlas;
  bool ownTried = false;
};

Source& State() {
  static Source source;
  return source;
}

bool Ready(Source& s) {
  if (s.fonts && s.atlas) return true;
  if (!s.ownTried) {
    // Set before opening, so a failed attempt is not repeated and logged again at each
    // measurement.
    s.ownTried = true;
    std::string error;
    s.ownFonts = FontSet::Open(Device::systemLanguage(), error);
    // Measuring needs advances, not a texture: a small atlas that starts over when full will do.
    if (s.ownFonts) {
      s.ownAtlas = std::make_unique<GlyphAtlas>(1024);
    } else {
      Debug::LogError(error + "; texts measure as empty");
    }
  }
  if (!s.ownFonts) return false;
  // The version stays as it is: with no pair in place nothing could be measured, so no kept size
  // goes stale here.
  s.fonts = s.ownFonts.get();
  s.atlas = s.ownAtlas.get();
  return true;
}

}  // namespace

void TextMetrics::Use(const FontSet* fonts, GlyphAtlas* atlas) {
  Source& s = State();
  if (!fonts || !atlas) {
    // The private pair may not be open yet. Both pointers are then null, and the next measurement
    // that has spans makes Ready open it.
    fonts = s.ownFonts.get();
    atlas = s.ownAtlas.get();
  }
  if (fonts == s.fonts && atlas == s.atlas) return;
  s.fonts = fonts;
  s.atlas = atlas;
  ++s.version;
}

void TextMetrics::Release(const FontSet* fonts) {
  if (fonts && State().fonts == fonts) Use(nullptr, nullptr);
}

glm::vec2 TextMetrics::Measure(const std::vector<TextSpan>& spans, float width, bool wrap, float unitsPerPixel) {
  Source& s = State();
  if (spans.empty() || !Ready(s)) return glm::vec2(0.0f);
  TextLayoutOptions options;
  options.box = {wrap ? width : std::numeric_limits<float>::max(), 0.0f};
  options.wrap = wrap;
  options.unitsPerPixel = unitsPerPixel > 0 ? unitsPerPixel : 1.0f;
  return LayOutText(spans, options, *s.fonts, *s.atlas).size;
}

std::uint32_t TextMetrics::version() {
  return State().version;
}

}  // namespace platform
