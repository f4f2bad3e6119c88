#pragma once
// `torre-save set`: changes members of a game_data.dat and writes it back crash-safely.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace torre::tools {

// A refused assignment: an unknown member or a value its type cannot hold.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Applies "member=value" assignments to the GameData in `file`. Every assignment is
// checked before the file is touched. Throws UsageError for a bad assignment,
// nrbf::FormatError for a file that holds no GameData, std::system_error for I/O.
void SetGameDataMembers(const std::filesystem::path& file, const std::vector<std::string>& assignments);

}  // namespace torre::tools
