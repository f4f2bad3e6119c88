// libFuzzer target for the replay file's reader: any bytes either give a recording
// that reads back the same after it is written again, or are refused with a
// ReplayError; nothing else may escape, crash, leak, hang or allocate without bound.
// The first byte picks raw bytes (the header and checksum refuse most of them) or a
// body wrapped in a valid header and checksum, so the body's own checks are reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "replay/replay_file.h"
#include "replay/state_hasher.h"

namespace {

std::string Wrapped(std::string_view body) {
  std::string file(torre::replay::kMagic);
  const auto put = [&file](auto value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    file.append(bytes, sizeof value);
  };
  put(torre::replay::kFormatVersion);
  put(static_cast<std::uint64_t>(body.size()));
  file.append(body);
  put(torre::replay::Hasher().Bytes(body).value());
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string bytes = data[0] & 1 ? Wrapped(rest) : std::string(rest);
  try {
    const torre::replay::Replay replay = torre::replay::Decode(bytes);
    if (!(torre::replay::Decode(torre::replay::Encode(replay)) == replay)) std::abort();
  } catch (const torre::replay::ReplayError&) {
  }
  return 0;
}
