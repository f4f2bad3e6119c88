#include "platform/ui/text.h"

namespace platform {

std::vector<TextRun> Text::runs() const {
  const TextStyle base{color, bold, fontSize};
  if (richText) return ParseRichText(text, base);
  if (text.empty()) return {};
  return {{text, base}};
}

}  // namespace platform
