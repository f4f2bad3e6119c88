/*
 * Finds the assets through TORRE_ASSETS, else in the installed share folder, else at
 * TORRE_SOURCE_ASSET_DIR.
 */
#include <cstdlib>
#include <system_error>

#include "platform/storage/asset_directory.h"

namespace platform {

std::filesystem::path AssetDirectory() {
  if (const char* dir = std::getenv("TORRE_ASSETS"); dir && *dir) return dir;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // A program at /opt/torre/bin/torre looks in /opt/torre/share/torre/assets.
    std::filesystem::path installed = program.parent_path().parent_path() / "share" / "torre" / "assets";
    if (std::filesystem::is_directory(installed, error)) return installed;
  }
  return TORRE_SOURCE_ASSET_DIR;
}

}  // namespace platform
