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

std::vector<TextSpan> Text::Spans(const Color& multiply) const {
  std::vector<TextSpan> spans;
  for (const TextRun& run : runs()) {
    const Color& c = run.style.color;
    spans.push_back({run.text,
                     {c.r * multiply.r, c.g * multiply.g, c.b * multiply.b, c.a * multiply.a},
                     run.style.bold,
                     run.style.size});
  }
  return spans;
}

glm::vec2 Text::Measure(Measured& cache, bool wrap) const {
  const RectTransform* rect = rectTransform();
  if (!rect) return glm::vec2(0.0f);
  const Canvas* root = rect->canvas();
  // Glyphs are rasterised at the canvas's pixel size, and their advances round with it.
  const float unitsPerPixel = 1.0f / (root ? root->scaleFactor() : 1.0f);
  const float width = wrap ? rect->rect().width() : 0.0f;
  const std::uint32_t version = TextMetrics::version();
  if (cache.version == version && cache.width == width && cache.unitsPerPixel == unitsPerPixel &&
      cache.fontSize == fontSize && cache.bold == bold && cache.richText == richText && cache.text == text) {
    return cache.size;
  }
  cache = {text,  fontSize,      bold,    richText,
           width, unitsPerPixel, version, TextMetrics::Measure(Spans(Color::white()), width, wrap, unitsPerPixel)};
  return cache.size;
}

float Text::preferredWidth() const {
  return Measure(unwrapped_, false).x;
}

float Text::preferredHeight() const {
  return Measure(wrapped_, true).y;
}

}  // namespace platform
