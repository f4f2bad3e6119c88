#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace platform {

// Replaces `path` with `bytes` so that whatever stops the program, at any moment, the
// file is either the old one or the new one, complete: the bytes go to a temporary
// file in the same directory, which is flushed to disk, renamed over `path`, and the
// directory is flushed so the rename itself survives a power cut. An existing file's
// permissions are kept. Throws std::system_error naming the path.
void AtomicWriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The whole content of `path`. Throws std::system_error naming the path when it cannot
// be read, and std::runtime_error when it is larger than `maxBytes`.
[[nodiscard]] std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace platform
