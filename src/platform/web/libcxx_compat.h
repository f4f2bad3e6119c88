#pragma once
// The C++20 library parts the game uses that Emscripten 3.1.6's libc++ predates:
// std::bit_cast, std::make_shared_for_overwrite for arrays, and std::to_chars /
// std::from_chars for float. The browser build force-includes this header into every
// source, so the game's code stays plain C++20; with a complete library it adds nothing
// to std. The float conversions are tested against the real ones on the desktop.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <version>

namespace platform::libcxx_compat {

// std::to_chars(first, last, value): the shortest text that reads back as `value`, in
// fixed or scientific notation, whichever is shorter (fixed on a tie).
inline std::to_chars_result ShortestFloatText(char* first, char* last, float value) {
  char best[64] = "";
  if (!std::isfinite(value)) {
    std::snprintf(best, sizeof best, "%s%s", std::signbit(value) ? "-" : "", std::isnan(value) ? "nan" : "inf");
  } else {
    char scientific[64];
    for (int digits = 1; digits <= 9; ++digits) {
      std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
      if (std::strtof(scientific, nullptr) == value) break;
    }
    // "%e" always writes a decimal point and a two-digit exponent; to_chars drops the
    // point when one digit is left, and trailing zeros are impossible at the shortest.
    std::string text(scientific);
    if (const std::size_t point = text.find('.'), e = text.find('e'); point != std::string::npos && point + 1 == e) {
      text.erase(point, 1);
    }
    char fixed[64];
    for (int decimals = 0; decimals <= 50; ++decimals) {
      std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
      if (std::strtof(fixed, nullptr) == value) break;
    }
    const std::string chosen = std::strlen(fixed) <= text.size() ? std::string(fixed) : text;
    std::snprintf(best, sizeof best, "%s", chosen.c_str());
  }
  const std::size_t length = std::strlen(best);
  if (static_cast<std::size_t>(last - first) < length) return {last, std::errc::value_too_large};
  std::memcpy(first, best, length);
  return {first + length, std::errc()};
}

// std::from_chars(first, last, value) for float, in its general format: no leading
// space or "+", and "0x1" is the number 0 followed by "x1"; the longest prefix that is
// a number.
inline std::from_chars_result ReadFloat(const char* first, const char* last, float& value) {
  std::string text(first, last);
  const std::size_t body = !text.empty() && text[0] == '-' ? 1 : 0;
  const bool startsLikeNumber =
      body < text.size() && (std::isdigit(static_cast<unsigned char>(text[body])) || text[body] == '.' ||
                             std::isalpha(static_cast<unsigned char>(text[body])));
  if (!startsLikeNumber) return {first, std::errc::invalid_argument};
  if (text.compare(body, 2, "0x") == 0 || text.compare(body, 2, "0X") == 0) text.resize(body + 1);
  char* end = nullptr;
  errno = 0;
  const float parsed = std::strtof(text.c_str(), &end);
  const std::ptrdiff_t used = end - text.c_str();
  if (used == 0) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
  value = parsed;
  return {first + used, std::errc()};
}

}  // namespace platform::libcxx_compat

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && !defined(__cpp_lib_bit_cast)
namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

template <class T>
requires is_unbounded_array_v<T> shared_ptr<T> make_shared_for_overwrite(size_t count) {
  return shared_ptr<T>(new remove_extent_t<T>[count]);
}

inline to_chars_result to_chars(char* first, char* last, float value) {
  return platform::libcxx_compat::ShortestFloatText(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return platform::libcxx_compat::ReadFloat(first, last, value);
}

}  // namespace std
#endif
