#include "platform/storage/asset_directory.h"

namespace platform {

// The page's data file holds the assets at the root of its file system.
std::filesystem::path AssetDirectory() {
  return "/assets";
}

}  // namespace platform
