#pragma once
// A text an EM_JS function made with stringToNewUTF8, taken into a std::string and its
// heap copy freed.
#include <cstdlib>
#include <optional>
#include <string>

namespace platform {

// nullopt for a null pointer (the page had nothing to give).
[[nodiscard]] inline std::optional<std::string> TakeJsString(char* text) {
  if (!text) return std::nullopt;
  std::string taken(text);
  std::free(text);
  return taken;
}

}  // namespace platform
