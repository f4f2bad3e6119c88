#pragma once
// The system's own font lookup (fontconfig on a desktop).
#include <optional>
#include <string>

namespace platform {

struct FontFile {
  std::string path;
  int index = 0;  // the face within a collection
};

// The file the system picks for `family` at that weight, if the match really is that
// family; nullopt where there is no lookup (a browser page brings its own faces).
[[nodiscard]] std::optional<FontFile> FindSystemFont(const std::string& family, bool bold);

}  // namespace platform
