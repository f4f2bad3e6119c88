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

  [[nodiscard]] std::vector<TextRun> runs() const;
  // The runs for the text layout, each colour multiplied by `multiply` (what the
  // renderer adds: the press tint, the group alpha).
  [[nodiscard]] std::vector<TextSpan> Spans(const Color& multiply) const;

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

  mutable Measured unwrapped_;
  mutable Measured wrapped_;
};

}  // namespace platform
