#pragma once
// A label. Its runs() are what the renderer draws: the text split by rich-text
// tags (see rich_text.h) when richText is on, else one run. Sizes are canvas units.
// Labels do not take touches unless raycastTarget is set, so a caption over the
// play area never swallows the tap that starts a run.
//
// In a layout group or with a ContentSizeFitter, a label asks for its text's size:
// as wide as its longest line unwrapped, and as tall as its lines wrapped to the
// width the layout gave it. Measurements are kept until the text, its style, the
// width or the canvas scale change.
//
// With bestFit, a text that would overflow its rect once wrapped (too many lines, or
// one word wider than the rect) is drawn smaller, just enough to fit, down to
// minFitScale of its size; a text that fits is drawn at its size.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/text_anchor.h"
#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

namespace platform {

class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool richText = true;
  bool bestFit = false;
  float minFitScale = 0.4f;
  // Light text is drawn with a dark outline; this draws it on any colour, for a text
  // whose colour changes with the scene and must read on all of them.
  bool alwaysOutlined = false;

  [[nodiscard]] std::vector<TextRun> runs() const;
  // The runs for the text layout, each colour multiplied by `multiply` (what the
  // renderer adds: the press tint, the group alpha), at the fitted size.
  [[nodiscard]] std::vector<TextSpan> Spans(const Color& multiply) const;
  // What bestFit scales the text by: 1 when it fits as it is (or bestFit is off).
  [[nodiscard]] float fitScale() const;

  [[nodiscard]] float preferredWidth() const override;
  [[nodiscard]] float preferredHeight() const override;

 private:
  struct Measured {
    std::string text;
    float fontSize = 0;
    bool bold = false;
    bool richText = false;
    float width = 0;  // wrapped to; unused unwrapped
    float unitsPerPixel = 0;
    std::uint32_t version = 0;
    glm::vec2 size{0.0f};
  };
  [[nodiscard]] glm::vec2 Measure(Measured& cache, bool wrap) const;
  [[nodiscard]] std::vector<TextSpan> SpansAt(const Color& multiply, float scale) const;

  struct Fitted {
    Measured style;  // text, style, scale and fonts; its size is the box fitted into
    float scale = 1;
  };

  mutable Measured unwrapped_;
  mutable Measured wrapped_;
  mutable Fitted fitted_;
};

}  // namespace platform
