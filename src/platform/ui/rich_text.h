#pragma once
// Rich text as labels write it, split into runs of one style for the renderer.
//
// Tags: <b>...</b>, <color=#rrggbb>...</color>, <color=#rrggbbaa>...</color> and
// <size=N>...</size> (N in canvas units). Tags nest; each closing tag ends the
// innermost open tag of its kind. A colour tag replaces the label's red, green and
// blue and multiplies its alpha, so fading the label still fades tagged words.
// A tag that is malformed, unknown or closes nothing shows as plain text; a tag
// left open lasts to the end of the text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"

namespace platform {

struct TextStyle {
  Color color = Color::white();
  bool bold = false;
  float size = 0;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Neighbouring text of the same style is one run; no run is empty.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

}  // namespace platform
