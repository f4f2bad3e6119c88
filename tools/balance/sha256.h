#pragma once
// SHA-256 of a file, so a report names the exact ring data it was played with (the same
// digest `sha256sum` prints).
#include <filesystem>
#include <optional>
#include <string>

namespace torre::balance {

// The digest of `bytes` as 64 lowercase hex digits.
[[nodiscard]] std::string Sha256Hex(const std::string& bytes);

// The digest of the file's contents; nullopt when it cannot be read.
[[nodiscard]] std::optional<std::string> FileSha256(const std::filesystem::path& file);

}  // namespace torre::balance
