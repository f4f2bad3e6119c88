#pragma once
// A label. Its runs() are what the renderer draws: the text split by rich-text
// tags (see rich_text.h) when richText is on, else one run. Sizes are canvas units.
// Labels do not take touches unless raycastTarget is set, so a caption over the
// play area never swallows the tap that starts a run.
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"
#include "platform/core/text_anchor.h"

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
};

}  // namespace platform
