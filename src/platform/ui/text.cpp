/*
 * Turns a label's string and style into coloured, sized spans, and measures them for layout and
 * for shrinking to fit. Both kinds of measuring build white spans at an explicit scale and keep
 * their last result beside a copy of its inputs, in mutable members filled from const methods.
 * Drawing goes through Spans, which applies the fitted scale.
 */
#include "platform/ui/text.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_metrics.h"

namespace platform {

std::vector<TextRun> Text::runs() const {
  const TextStyle base{color, bold, fontSize};
  if (richText) return ParseRichText(text, base);
  if (text.empty()) return {};
  return {{text, base}};
}

std::vector<TextSpan> Text::SpansAt(const Color& multiply, float scale) const {
  std::vector<TextSpan> spans;
  for (const TextRun& run : runs()) {
    const Color& c = run.style.color;
    spans.push_back({run.text,
                     {c.r * multiply.r, c.g * multiply.g, c.b * multiply.b, c.a * multiply.a},
                     run.style.bold,
                     run.style.size * scale});
  }
  return spans;
}

std::vector<TextSpan> Text::Spans(const Color& multiply) const {
  return SpansAt(multiply, fitScale());
}

float Text::fitScale() const {
  const RectTransform* rect = rectTransform();
  if (!bestFit || !rect || text.empty()) return 1;
  const Canvas* root = rect->canvas();
  const float unitsPerPixel = 1.0f / (root ? root->scaleFactor() : 1.0f);
  const glm::vec2 box = rect->rect().size;
  const std::uint32_t version = TextMetrics::version();
  const Measured& was = fitted_.style;
  // An unfilled cache holds version 0 while TextMetrics starts at 1, so the first call measures.
  if (was.version == version && was.size == box && was.unitsPerPixel == unitsPerPixel && was.fontSize == fontSize &&
      was.bold == bold && was.richText == richText && was.text == text) {
    return fitted_.scale;
  }
  // Shrinks in small steps: the first size that fits is the largest. Too many lines
  // (a word broken inside itself makes one more) show as a block taller than the box.
  constexpr float kStep = 0.94f;
  float scale = 1;
  // With minFitScale 0.4 the loop ends at 0.94^14, about 0.42, because one more step would give
  // 0.395. That last scale is returned without being measured, so the text may still overflow.
  while (scale * kStep >= minFitScale) {
    // Uses SpansAt with the trial scale because Spans would call fitScale again and recurse.
    const glm::vec2 laid = TextMetrics::Measure(SpansAt(Color::white(), scale), box.x, true, unitsPerPixel);
    // Half a unit of slack lets small rounding differences pass: a block 100.4 high fits a box of
    // 100.
    if (laid.y <= box.y + 0.5f && laid.x <= box.x + 0.5f) break;
    scale *= kStep;
  }
  fitted_ = {{text, fontSize, bold, richText, box.x, unitsPerPixel, version, box}, scale};
  return scale;
}

glm::vec2 Text::Measure(Measured& cache, bool wrap) const {
  const RectTransform* rect = rectTransform();
  if (!rect) return glm::vec2(0.0f);
  const Canvas* root = rect->canvas();
  // Glyphs are rasterised at the canvas's pixel size, and their advances round with it.
  const float unitsPerPixel = 1.0f / (root ? root->scaleFactor() : 1.0f);
  // Unwrapped text records width 0, so resizing the rect does not discard that measurement.
  const float width = wrap ? rect->rect().width() : 0.0f;
  const std::uint32_t version = TextMetrics::version();
  if (cache.version == version && cache.width == width && cache.unitsPerPixel == unitsPerPixel &&
      cache.fontSize == fontSize && cache.bold == bold && cache.richText == richText && cache.text == text) {
    return cache.size;
  }
  // Measured at scale 1 even with bestFit, so the size asked of the layout does not depend on the
  // shrinking that the layout's own result causes.
  cache = {text,  fontSize,      bold,    richText,
           width, unitsPerPixel, version, TextMetrics::Measure(SpansAt(Color::white(), 1), width, wrap, unitsPerPixel)};
  return cache.size;
}

float Text::preferredWidth() const {
  return Measure(unwrapped_, false).x;
}

float Text::preferredHeight() const {
  return Measure(wrapped_, true).y;
}

}  // namespace platform
