/*
 * Decodes in a single pass: the lead byte gives the sequence length and the top bits, and each
 * continuation byte adds six more.
 */
#include "platform/text/utf8.h"

namespace platform {

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::vector<char32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    }
    // Length is still 0 for a stray continuation byte or a lead of 0xF8 and up.
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(kReplacement);
      // Only the lead is skipped, so C3 41 still yields the "A".
      ++i;
      continue;
    }
    out.push_back(code);
    i += length;
  }
  return out;
}

}  // namespace platform
