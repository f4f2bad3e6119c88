// The page's files live in the browser's memory and go with the page: no run outlives
// another's folder, and no signal ends the page, so a folder only goes with its object.
#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/storage/scratch_folder.h"

namespace platform {

ScratchFolder::ScratchFolder(const std::filesystem::path& root, std::string_view prefix) {
  std::string pattern = (std::filesystem::absolute(root) / (std::string(prefix) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    throw std::system_error(errno, std::generic_category(), "making a folder in " + root.string());
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::size_t ScratchFolder::RemoveOrphans(const std::filesystem::path&, std::string_view) {
  return 0;
}

}  // namespace platform
