#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// Replaces `path` with `bytes` so that whatever stops the program, at any moment, the
// file is either the old one or the new one, complete: the bytes go to a temporary
// file in the same directory, which is flushed to disk, renamed over `path`, and the
// directory is flushed so the rename itself survives a power cut. An existing file's
// permissions are kept. A symbolic link to a regular file is followed: its target is
// replaced and the link stays. Anything else in the file's place (a device, a FIFO, a
// folder, a dangling or looping link: see save_target.h) is left untouched and the write
// fails with EPERM. Throws std::system_error naming the path.
void AtomicWriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The whole content of `path`, which must be a regular file (a FIFO or a device in its
// place is refused at once rather than waited on). Throws std::system_error naming the
// path when it cannot be read, and std::runtime_error when it is larger than `maxBytes`.
[[nodiscard]] std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// Removes the temporary files that AtomicWriteFile of one of `names` left in `dir` when
// the program was stopped mid-write (".NAME.tmp-XXXXXX", regular files only); nothing
// else is touched. Call it before any write can be under way. Returns how many went.
std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& dir, std::span<const std::string_view> names);

}  // namespace platform
