#pragma once
// `torre-save set`: changes members of a game_data.dat and writes it back crash-safely.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace torre::tools {

// A refused edit: an unknown member, a value its type or the game cannot hold, or a
// folder a running game holds.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Applies "member=value" assignments to the GameData in `file`, holding the lock of the
// file's data folder throughout. Every assignment is checked before the file is
// touched. Throws UsageError for a bad assignment or a folder a game holds,
// nrbf::FormatError for a file that holds no GameData, std::system_error for I/O.
void SetGameDataMembers(const std::filesystem::path& file, const std::vector<std::string>& assignments);

}  // namespace torre::tools
