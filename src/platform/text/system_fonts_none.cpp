#include "platform/text/system_fonts.h"

namespace platform {

// A page cannot read the visitor's font files: the faces come with the page's data,
// named in FontSources.
std::optional<FontFile> FindSystemFont(const std::string&, bool) {
  return std::nullopt;
}

}  // namespace platform
