#pragma once
// Strict UTF-8 checks for text read from save files: no overlong forms, no surrogates,
// nothing past U+10FFFF.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace torre {

// Offset of the first byte that starts an invalid sequence, or npos when `s` is valid.
[[nodiscard]] std::size_t FindInvalidUtf8(std::string_view s);
// The code point of a valid one-character sequence.
[[nodiscard]] std::uint32_t DecodeUtf8CodePoint(std::string_view s);

}  // namespace torre
