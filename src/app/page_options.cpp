/*
 * Translates a page's query string into an argument list that the ordinary command-line parser can
 * read. The query is split at "&" and then at the first "=", and the pieces are percent-decoded
 * only after that, so an encoded "%26" or "%3D" stays part of its value. Names outside the two
 * lists are reported as refused instead of being passed on.
 */
#include "app/page_options.h"

#include <algorithm>
#include <array>

namespace torre {
namespace {

constexpr std::array kValued{"lang", "ads", "attempts", "seed", "frames", "bot-reaction", "bot-aim-error"};
constexpr std::array kFlags{"autoplay", "debug"};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%41" is "A" and "+" a space; a "%" not followed by two hex digits stays as it is.
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      // For "%2B" this is 2 * 16 + 11 = 43, a "+", which is added as it stands and not turned into
      // a space.
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

template <std::size_t N>
bool Contains(const std::array<const char*, N>& names, const std::string& name) {
  return std::find_if(names.begin(), names.end(), [&](const char* n) { return name == n; }) != names.end();
}

}  // namespace

PageArguments ArgumentsFromPageQuery(std::string_view query) {
  PageArguments page;
  page.arguments.emplace_back("torre");
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    // Empty pairs are skipped: "seed=5&&debug" gives --seed=5 and --debug.
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    const std::string name = Decode(pair.substr(0, equals));
    const bool hasValue = equals != std::string_view::npos;
    const std::string value = hasValue ? Decode(pair.substr(equals + 1)) : std::string();
    if (Contains(kFlags, name)) {
      // An off value such as "autoplay=0" adds no argument, as flags start off; anything
      // unrecognised, such as "autoplay=maybe", is refused with its value.
      if (!hasValue || value.empty() || value == "1" || value == "true" || value == "yes") {
        page.arguments.push_back("--" + name);
      } else if (value != "0" && value != "false" && value != "no") {
        page.refused.push_back(name + "=" + value);
      }
    } else if (Contains(kValued, name) && hasValue) {
      // One argument: a value starting with "-" is still the value, never an option.
      page.arguments.push_back("--" + name + "=" + value);
    } else {
      // A valued name without "=" also ends up here, while "lang=" passes and is left for
      // ParseLaunchOptions to refuse.
      page.refused.push_back(name);
    }
  }
  return page;
}

}  // namespace torre
