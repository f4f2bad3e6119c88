#pragma once
// UTF-8 to code points for the text layout.
#include <string_view>
#include <vector>

namespace platform {

// Every code point of `text`; a malformed sequence gives U+FFFD and decoding goes on
// at the next byte, so broken text still shows something.
[[nodiscard]] std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace platform
