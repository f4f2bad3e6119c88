#pragma once
// Keeping a file the game cannot read instead of writing over it.
#include <filesystem>
#include <string_view>

namespace platform {

// Renames the entry at `path` (the file, or the symbolic link standing there, never what
// it points to) to "PATH.WHY-YYYYmmdd-HHMMSS" in local time ("-2", "-3"... added when
// that name is taken), so its bytes are kept and a fresh file can take its place.
// Returns the new path. Throws std::system_error naming the path when it cannot.
std::filesystem::path SetAside(const std::filesystem::path& path, std::string_view why);

}  // namespace platform
