/*
 * Validates UTF-8 and decodes single characters. FindInvalidUtf8 skips eight-byte ASCII runs, then
 * checks one sequence at a time; DecodeUtf8CodePoint repeats none of those checks and relies on
 * its caller having made them.
 */
#include "progress/nrbf/utf8.h"

#include <cstring>

namespace torre {

std::size_t FindInvalidUtf8(std::string_view s) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  auto continuation = [&](std::size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
  std::size_t i = 0;
  while (i < s.size()) {
    // Eight ASCII bytes at a time: save-file text is mostly ASCII.
    if (std::uint64_t word;
        s.size() - i >= 8 && (std::memcpy(&word, s.data() + i, 8), (word & 0x8080808080808080u) == 0)) {
      i += 8;
      continue;
    }
    std::uint8_t b = byte(i);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t size;
    std::uint32_t min;
    std::uint32_t cp;
    if ((b & 0xE0) == 0xC0) {
      size = 2, min = 0x80, cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      size = 3, min = 0x800, cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      size = 4, min = 0x10000, cp = b & 0x07;
    } else {
      // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above starts no sequence.
      return i;
    }
    for (std::size_t k = 1; k < size; ++k) {
      if (!continuation(i + k)) return i;
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // min catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    i += size;
  }
  return std::string_view::npos;
}

std::uint32_t DecodeUtf8CodePoint(std::string_view s) {
  if (s.empty()) return 0;
  auto b0 = static_cast<std::uint8_t>(s[0]);
  if (b0 < 0x80) return b0;
  std::size_t size = b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
  std::uint32_t cp = b0 & (size == 2 ? 0x1F : size == 3 ? 0x0F : 0x07);
  // E2 82 AC goes 0x2, 0x82, 0x20AC. The second bound keeps a short view from being read past its
  // end.
  for (std::size_t k = 1; k < size && k < s.size(); ++k) cp = (cp << 6) | (static_cast<std::uint8_t>(s[k]) & 0x3F);
  return cp;
}

}  // namespace torre
