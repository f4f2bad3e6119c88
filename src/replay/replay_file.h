#pragma once
// A recorded run: everything that shapes it (the game's version, the launch options,
// the seed, the start time, the data folder's start state) and everything that reached
// it from outside (every input event, window event, screen change and frame time, with
// the frame it came before), plus a hash of the game's state every kHashInterval frames
// and a digest of the data folder at the end, so a replay can tell where it parts ways.
//
// On disk (little-endian): the magic "TORREREC", the format version (u32), the length
// of the body (u64), the body, and the body's FNV-1a 64 checksum. Every length and
// count is checked against the bytes that are left before anything is allocated.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/clock.h"
#include "platform/input/input.h"
#include "replay/data_snapshot.h"

namespace torre::replay {

inline constexpr std::string_view kMagic = "TORREREC";
inline constexpr std::uint32_t kFormatVersion = 1;
// A replay file is read whole; none is anywhere near this (an hour of play is a few MB).
inline constexpr std::size_t kMaxFileBytes = 256u << 20;

// The launch options that shape a run.
struct RunOptions {
  std::string ads = "fill";
  int language = 10;  // the device language the run saw (--lang, else the system's)
  bool autoplay = false;
  int attempts = 0;  // 0: no limit
  std::optional<std::uint64_t> seed;
  bool window = false;  // played in a window: full-screen ads stayed up until the player closed them
  bool debug = false;
  friend bool operator==(const RunOptions&, const RunOptions&) = default;
};

struct ApplicationChange {
  platform::ApplicationEvent event = platform::ApplicationEvent::Pause;
  bool on = false;
  friend bool operator==(const ApplicationChange&, const ApplicationChange&) = default;
};

struct ScreenChange {
  int width = 1;
  int height = 1;
  int refreshRate = 60;
  friend bool operator==(const ScreenChange&, const ScreenChange&) = default;
};

// The frame and the ones after it take `seconds` each, until the next change.
struct FrameTime {
  float seconds = 0;
  friend bool operator==(const FrameTime&, const FrameTime&) = default;
};

struct TapeEvent {
  std::uint32_t frame = 1;  // it reached the game before this frame (1 = the first) was built
  std::variant<platform::InputEvent, ApplicationChange, ScreenChange, FrameTime> what;
  friend bool operator==(const TapeEvent&, const TapeEvent&) = default;
};

struct StateCheck {
  std::uint32_t frame = 0;  // hashed at the end of this frame
  std::uint64_t hash = 0;
  friend bool operator==(const StateCheck&, const StateCheck&) = default;
};

struct Replay {
  std::string gameVersion;
  RunOptions options;
  platform::LocalDateTime startTime;  // the device's date and time when the run began
  DataSnapshot start;
  std::vector<TapeEvent> events;   // in the order they arrived
  std::vector<StateCheck> checks;  // in frame order
  std::uint32_t frames = 0;        // frames the run lasted
  std::uint64_t endDigest = 0;     // DataSnapshot::Digest of the data folder at the end
  friend bool operator==(const Replay&, const Replay&) = default;
};

// Why a file is no replay this game can play, in words for the player's one line.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why the state hashes of `replay` cannot check the whole run as it plays back: one out
// of frame order or after the last frame, or one missing where the recorder writes one
// (within kHashInterval frames of the one before, the first of the start; the run ends
// before another is due), so no file claims a run longer than its hashes cover. Empty
// when they can.
[[nodiscard]] std::string UncheckedFrames(const Replay& replay);

// `text` from a file, fit for a one-line message: bytes other than printable ASCII as
// \xHH, a backslash as \\, and cut after its first `limit` bytes ("..." follows).
[[nodiscard]] std::string Printable(std::string_view text, std::size_t limit = 40);

[[nodiscard]] std::string Encode(const Replay& replay);
// Throws ReplayError: "not a Torre replay", "truncated ...", "corrupted ...", or a
// format version this build does not read. A decoded run's hashes check all of it.
[[nodiscard]] Replay Decode(std::string_view bytes);

// Throws ReplayError (a file that cannot be read says why) or what Decode throws.
[[nodiscard]] Replay ReadReplayFile(const std::filesystem::path& path);
// Replaces `path` whole, crash-safe; throws std::system_error naming it.
void WriteReplayFile(const std::filesystem::path& path, const Replay& replay);

}  // namespace torre::replay
