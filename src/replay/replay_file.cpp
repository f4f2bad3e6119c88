/*
 * Turns a Replay into bytes and back, and reads or writes those bytes as a file. Encode has
 * PutBody serialise the content through a Writer, then wraps it in a header and a checksum. Decode
 * checks that wrapping from the outside in, and GetBody then parses the body through a Reader,
 * rejecting values out of range as it goes. The body carries no field names or tags for its fixed
 * fields, so PutBody and GetBody must handle the same fields in the same order and widths.
 * Problems found in the bytes surface as ReplayError.
 */
#include "replay/replay_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <span>
#include <system_error>

#include "platform/adsdk/ad_types.h"
#include "platform/core/time.h"
#include "platform/storage/atomic_file.h"
#include "replay/run_tape.h"
#include "replay/state_hasher.h"

namespace torre::replay {
namespace {

// The enumerators' values are written to disk as one byte, 0 to 3 here, so reordering them would
// change the meaning of existing files.
enum class EventKind : std::uint8_t { Input, Application, Screen, FrameTime };
enum class ValueKind : std::uint8_t { Int, Text };

// The smallest encoding of one of each, so a count can be checked against what is left.
constexpr std::size_t kMinFileBytes = 4 + 4;
// The key's length, the kind byte, then either the number or the text's length. With 100 bytes
// left, a count above 100 / 9 = 11 entries is refused.
constexpr std::size_t kMinEntryBytes = 4 + 1 + 4;
constexpr std::size_t kMinEventBytes = 4 + 1 + 2;  // a window event
constexpr std::size_t kCheckBytes = 4 + 8;
constexpr std::size_t kHeaderBytes = kMagic.size() + 4 + 8;
constexpr std::size_t kChecksumBytes = 8;

class Writer {
 public:
  // Writes the value's bit pattern lowest byte first, whatever the machine's own order: the 32-bit
  // 0x01020304 becomes 04 03 02 01. Only types of 1, 4 or 8 bytes compile, because bit_cast needs
  // equal sizes.
  template <class T>
  void Put(T value) {
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                    std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint8_t>>;
    auto bits = std::bit_cast<Bits>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      out_.push_back(static_cast<char>(bits & 0xFF));
      bits = static_cast<Bits>(bits >> 8);
    }
  }
  void Text(std::string_view text) {
    Put(static_cast<std::uint32_t>(text.size()));
    out_.append(text);
  }
  [[nodiscard]] std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// A cursor over bytes it does not own, so the viewed buffer must outlive it. The position never
// passes the end, since each read goes through Need before advancing.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}

  template <class T>
  T Get() {
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                    std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint8_t>>;
    Need(sizeof(T), "a number");
    Bits bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      // The cast to unsigned char stops a byte of 0x80 or more from sign-extending over the higher
      // bits. Widening to Bits before the shift is what allows shifts of up to 56 for 64-bit
      // values.
      bits |= static_cast<Bits>(static_cast<Bits>(static_cast<unsigned char>(in_[at_ + i])) << (8 * i));
    }
    at_ += sizeof(T);
    return std::bit_cast<T>(bits);
  }
  // Reads a plain byte and not a bool, because a bool made from a bit pattern other than 0 or 1
  // would be undefined behaviour.
  bool Flag() {
    const auto value = Get<std::uint8_t>();
    if (value > 1) Fail("a flag that is neither 0 nor 1");
    return value == 1;
  }
  std::string Text(const char* what) {
    const auto size = Get<std::uint32_t>();
    Need(size, what);
    std::string text(in_.substr(at_, size));
    at_ += size;
    return text;
  }
  // A count of items at least `itemBytes` long each, which the bytes left can hold.
  std::uint32_t Count(std::size_t itemBytes, const char* what) {
    const auto count = Get<std::uint32_t>();
    // Dividing the bytes left, rather than multiplying the count, keeps a huge count from
    // overflowing the comparison.
    if (count > (in_.size() - at_) / itemBytes) Fail(std::string("more ") + what + " than the file holds");
    return count;
  }
  [[noreturn]] static void Fail(const std::string& why) { throw ReplayError("corrupted (" + why + ")"); }
  [[nodiscard]] bool atEnd() const { return at_ == in_.size(); }

 private:
  void Need(std::size_t bytes, const char* what) {
    // Comparing with the remainder avoids adding a size taken from the file to the position, a sum
    // that could wrap.
    if (bytes > in_.size() - at_) Fail(std::string(what) + " runs past the end");
  }
  std::string_view in_;
  std::size_t at_ = 0;
};

// Writes the frame, a kind byte, then the fields of that kind, in the order GetEvent reads them.
// The final branch takes whatever is left of the variant, so a new alternative needs its own
// branch before it.
void PutEvent(Writer& out, const TapeEvent& event) {
  out.Put(event.frame);
  if (const auto* input = std::get_if<platform::InputEvent>(&event.what)) {
    out.Put(EventKind::Input);
    out.Put(input->type);
    out.Put(static_cast<std::int32_t>(input->fingerId));
    out.Put(input->key);
    out.Put(input->position.x);
    out.Put(input->position.y);
  } else if (const auto* app = std::get_if<ApplicationChange>(&event.what)) {
    out.Put(EventKind::Application);
    out.Put(app->event);
    out.Put(app->on);
  } else if (const auto* screen = std::get_if<ScreenChange>(&event.what)) {
    out.Put(EventKind::Screen);
    out.Put(static_cast<std::int32_t>(screen->width));
    out.Put(static_cast<std::int32_t>(screen->height));
    out.Put(static_cast<std::int32_t>(screen->refreshRate));
  } else {
    out.Put(EventKind::FrameTime);
    out.Put(std::get<FrameTime>(event.what).seconds);
  }
}

// Refuses infinities as well as NaN. A NaN never equals itself, so it would also make a decoded
// replay compare unequal to its own copy.
float FinitePosition(Reader& in) {
  const auto value = in.Get<float>();
  if (!std::isfinite(value)) Reader::Fail("a position that is not a number");
  return value;
}

int Positive(Reader& in, const char* what) {
  const auto value = in.Get<std::int32_t>();
  if (value < 1) Reader::Fail(std::string("a ") + what + " below 1");
  return value;
}

TapeEvent GetEvent(Reader& in) {
  TapeEvent event;
  event.frame = in.Get<std::uint32_t>();
  // The byte is converted to the enum unchecked; a value without a case falls out of the switch to
  // the failure at the end.
  switch (in.Get<EventKind>()) {
    case EventKind::Input: {
      platform::InputEvent input;
      input.type = in.Get<platform::InputEvent::Type>();
      if (static_cast<std::uint8_t>(input.type) >= platform::InputEvent::kTypeCount) Reader::Fail("an unknown input");
      input.fingerId = in.Get<std::int32_t>();
      input.key = in.Get<platform::KeyCode>();
      if (input.key >= platform::KeyCode::Count) Reader::Fail("an unknown key");
      input.position.x = FinitePosition(in);
      input.position.y = FinitePosition(in);
      event.what = input;
      return event;
    }
    case EventKind::Application: {
      ApplicationChange app;
      app.event = in.Get<platform::ApplicationEvent>();
      if (app.event != platform::ApplicationEvent::Pause && app.event != platform::ApplicationEvent::Focus) {
        Reader::Fail("an unknown window event");
      }
      app.on = in.Flag();
      event.what = app;
      return event;
    }
    case EventKind::Screen: {
      ScreenChange screen;
      screen.width = Positive(in, "screen width");
      screen.height = Positive(in, "screen height");
      screen.refreshRate = Positive(in, "refresh rate");
      event.what = screen;
      return event;
    }
    case EventKind::FrameTime: {
      const auto seconds = in.Get<float>();
      // Written as a negated range test so that NaN, for which both comparisons are false, is
      // refused too.
      if (!(seconds >= 0 && seconds <= platform::Time::maximumDeltaTime)) Reader::Fail("a frame time out of range");
      event.what = FrameTime{seconds};
      return event;
    }
  }
  Reader::Fail("an unknown kind of event");
}

void PutBody(Writer& out, const Replay& r) {
  out.Text(r.gameVersion);
  out.Text(r.options.ads);
  out.Put(static_cast<std::int32_t>(r.options.language));
  out.Put(r.options.autoplay);
  out.Put(static_cast<std::int32_t>(r.options.attempts));
  out.Put(r.options.seed.has_value());
  // The seed takes its eight bytes even when there is none, and the flag before it tells a missing
  // seed from a seed of 0.
  out.Put(r.options.seed.value_or(0));
  out.Put(r.options.window);
  out.Put(r.options.debug);
  for (const int part : {r.startTime.year, r.startTime.month, r.startTime.day, r.startTime.hour, r.startTime.minute,
                         r.startTime.second}) {
    out.Put(static_cast<std::int32_t>(part));
  }
  out.Put(static_cast<std::uint32_t>(r.start.files.size()));
  for (const auto& [name, bytes] : r.start.files) {
    out.Text(name);
    out.Text(bytes);
  }
  out.Put(static_cast<std::uint32_t>(r.start.entries.size()));
  for (const auto& [key, value] : r.start.entries) {
    out.Text(key);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      out.Put(ValueKind::Int);
      out.Put(*number);
    } else {
      out.Put(ValueKind::Text);
      out.Text(std::get<std::string>(value));
    }
  }
  out.Put(r.frames);
  out.Put(static_cast<std::uint32_t>(r.events.size()));
  for (const TapeEvent& event : r.events) PutEvent(out, event);
  out.Put(static_cast<std::uint32_t>(r.checks.size()));
  for (const StateCheck& check : r.checks) {
    out.Put(check.frame);
    out.Put(check.hash);
  }
  out.Put(r.endDigest);
}

Replay GetBody(Reader& in) {
  Replay r;
  r.gameVersion = in.Text("the version");
  r.options.ads = in.Text("the ad setting");
  if (!platform::ParseAdFill(r.options.ads)) Reader::Fail("an unknown ad setting");
  r.options.language = in.Get<std::int32_t>();
  r.options.autoplay = in.Flag();
  r.options.attempts = in.Get<std::int32_t>();
  if (r.options.attempts < 0) Reader::Fail("a negative number of attempts");
  const bool seeded = in.Flag();
  // Read whether or not the flag is set, to move past the bytes PutBody always writes.
  const auto seed = in.Get<std::uint64_t>();
  if (seeded) r.options.seed = seed;
  r.options.window = in.Flag();
  r.options.debug = in.Flag();
  for (int* part : {&r.startTime.year, &r.startTime.month, &r.startTime.day, &r.startTime.hour, &r.startTime.minute,
                    &r.startTime.second}) {
    *part = in.Get<std::int32_t>();
  }
  if (!r.startTime.IsValid()) Reader::Fail("a start time that is no date");
  for (std::uint32_t n = in.Count(kMinFileBytes, "save files"); n > 0; --n) {
    std::string name = in.Text("a save file's name");
    // The name is later joined to the data folder's path, where an absolute path or one with
    // parent steps would lead outside it. Matching against the fixed list rules that out.
    if (std::find(kSaveFileNames.begin(), kSaveFileNames.end(), name) == kSaveFileNames.end()) {
      Reader::Fail("a file that is none of the game's saves");
    }
    if (!r.start.files.emplace(std::move(name), in.Text("a save file")).second) Reader::Fail("a save file twice");
  }
  for (std::uint32_t n = in.Count(kMinEntryBytes, "key-value entries"); n > 0; --n) {
    std::string key = in.Text("a key");
    platform::KeyValueStore::Value value;
    switch (in.Get<ValueKind>()) {
      case ValueKind::Int: value = in.Get<std::int32_t>(); break;
      case ValueKind::Text: value = in.Text("a key's text"); break;
      default: Reader::Fail("a key-value entry of an unknown type");
    }
    if (!r.start.entries.emplace(std::move(key), std::move(value)).second) Reader::Fail("a key twice");
  }
  r.frames = in.Get<std::uint32_t>();
  if (r.frames > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    Reader::Fail("more frames than a run can last");
  }
  // Starting at 1 refuses an event for frame 0. Equal frames are accepted, since several events
  // can arrive before the same frame.
  std::uint32_t lastFrame = 1;
  for (std::uint32_t n = in.Count(kMinEventBytes, "events"); n > 0; --n) {
    TapeEvent event = GetEvent(in);
    if (event.frame < lastFrame || event.frame > r.frames) Reader::Fail("an event out of frame order");
    lastFrame = event.frame;
    r.events.push_back(std::move(event));
  }
  for (std::uint32_t n = in.Count(kCheckBytes, "state hashes"); n > 0; --n) {
    // Braces evaluate their items left to right, so the frame is read before the hash; function
    // arguments would not guarantee that order.
    r.checks.push_back({in.Get<std::uint32_t>(), in.Get<std::uint64_t>()});
  }
  // Needs both the frame count and the full list of hashes, so it can only run at this point.
  if (const std::string unchecked = UncheckedFrames(r); !unchecked.empty()) Reader::Fail(unchecked);
  r.endDigest = in.Get<std::uint64_t>();
  if (!in.atEnd()) Reader::Fail("bytes after the end");
  return r;
}

}  // namespace

// Walks the hashes with the last covered frame in hand, starting from 0. If the interval were 60,
// a hash at frame 60 would do for a run of 119 frames, but 120 frames would need a second one. A
// run with no hashes passes only when it is shorter than one interval.
std::string UncheckedFrames(const Replay& replay) {
  constexpr auto kInterval = static_cast<std::uint32_t>(kHashInterval);
  std::uint32_t last = 0;
  for (const StateCheck& check : replay.checks) {
    if (check.frame <= last || check.frame > replay.frames) return "a state hash out of frame order";
    if (check.frame - last > kInterval) {
      return "no state hash between frames " + std::to_string(last) + " and " + std::to_string(check.frame);
    }
    last = check.frame;
  }
  // The loop has kept the last hash at or below the frame count, so this subtraction cannot wrap.
  if (replay.frames - last >= kInterval) {
    return "a run of " + std::to_string(replay.frames) + " frames, of which its state hashes cover " +
           std::to_string(last + kInterval - 1);
  }
  return {};
}

std::string Printable(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  std::size_t characters = 0;
  for (const char c : text) {
    // The limit counts bytes of the input, not of the output, where one byte may take four
    // characters. The dots appear only if another byte follows: with a limit of 40, a text of
    // exactly 40 bytes is shown whole.
    if (characters++ == limit) return shown + "...";
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xf];
    }
  }
  return shown;
}

// The body is built first because its length goes into the header ahead of it. A body of 100 bytes
// gives a file of 20 + 100 + 8 = 128 bytes.
std::string Encode(const Replay& replay) {
  Writer body;
  PutBody(body, replay);
  Writer file;
  file.bytes().append(kMagic);
  file.Put(kFormatVersion);
  file.Put(static_cast<std::uint64_t>(body.bytes().size()));
  file.bytes().append(body.bytes());
  file.Put(Hasher().Bytes(body.bytes()).value());
  // The accessor returns a reference, so without the move the whole buffer would be copied.
  return std::move(file.bytes());
}

Replay Decode(std::string_view bytes) {
  // A shorter input is compared with just as much of the magic, so a file cut inside it is
  // reported as truncated and not as foreign. Empty input takes that path too.
  const std::string_view magic = bytes.substr(0, kMagic.size());
  if (magic != kMagic.substr(0, magic.size())) throw ReplayError("not a Torre replay");
  if (bytes.size() < kHeaderBytes) throw ReplayError("truncated (it ends inside its header)");
  Reader header(bytes.substr(kMagic.size(), kHeaderBytes - kMagic.size()));
  const auto format = header.Get<std::uint32_t>();
  // Tested before the length and checksum, so a file in another format is reported as that and not
  // as corrupted.
  if (format != kFormatVersion) {
    throw ReplayError("written in replay format " + std::to_string(format) + "; this game reads format " +
                      std::to_string(kFormatVersion));
  }
  const auto bodyBytes = header.Get<std::uint64_t>();
  // Bounding the length first means the sums below cannot overflow, whatever the header claims.
  if (bodyBytes > kMaxFileBytes - kHeaderBytes - kChecksumBytes) {
    throw ReplayError("corrupted (its header gives a body of " + std::to_string(bodyBytes) +
                      " bytes, more than any replay holds)");
  }
  const std::size_t have = bytes.size() - kHeaderBytes;
  // For a header giving 100 body bytes, a file of 120 leaves 100 after the header where 108 are
  // needed, and the message reads 120 bytes of 128.
  if (have < bodyBytes + kChecksumBytes) {
    throw ReplayError("truncated (" + std::to_string(bytes.size()) + " bytes of " +
                      std::to_string(kHeaderBytes + bodyBytes + kChecksumBytes) + ")");
  }
  if (have > bodyBytes + kChecksumBytes) throw ReplayError("corrupted (bytes after the end)");
  const std::string_view body = bytes.substr(kHeaderBytes, bodyBytes);
  Reader trailer(bytes.substr(kHeaderBytes + bodyBytes));
  // Comparing the checksum before parsing means accidental damage is reported as such, not as
  // whichever field it happened to hit.
  if (trailer.Get<std::uint64_t>() != Hasher().Bytes(body).value()) throw ReplayError("corrupted (checksum mismatch)");
  Reader in(body);
  return GetBody(in);
}

Replay ReadReplayFile(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = platform::ReadFileBytes(path, kMaxFileBytes);
  } catch (const std::system_error& e) {
    throw ReplayError(std::string("cannot be read (") + e.code().message() + ")");
  } catch (const std::runtime_error&) {
    throw ReplayError("larger than any replay");
  }
  // Stays outside the try block: ReplayError is itself a runtime_error, and the handler above
  // would replace its message.
  return Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void WriteReplayFile(const std::filesystem::path& path, const Replay& replay) {
  // Encoding finishes before the path is touched, so a failure while building the bytes leaves an
  // existing file as it was.
  const std::string bytes = Encode(replay);
  platform::AtomicWriteFile(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace torre::replay
