/*
 * Checks that a replay written by Encode comes back unchanged from Decode, and that damaged or
 * inconsistent bytes are refused with an exact message. Most cases start from the one recording
 * Sample builds, change a single thing in it, and compare the text of the ReplayError with the
 * expected words. Damage to the container is made on the encoded bytes directly. Damage to the
 * contents goes through BodyOf and Wrap, which recompute the length and checksum so that the
 * refusal comes from the check on the body. The last tests also cover the comparison of data
 * snapshots, the player's own check of hash order and the escaping of printed text.
 */
#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "replay/replay_player.h"
#include "replay/state_hasher.h"

namespace {

using torre::replay::Decode;
using torre::replay::Encode;
using torre::replay::Replay;
using torre::replay::ReplayError;

// A recording with one of every kind of event, data and option.
Replay Sample() {
  Replay r;
  r.gameVersion = "1.2.3";
  r.options = {"flaky", 34, true, 5, 42u, true, false};
  r.startTime = {2026, 12, 25, 23, 59, 58};
  // The length 9 is given because the text starts with a zero byte: built from the bare literal,
  // the string would stop there and be empty. The second save has no bytes at all, so a present
  // but empty file has to survive too.
  r.start.files = {{"game_data.dat", std::string("\0\1\2binary", 9)}, {"game_settings.dat", ""}};
  r.start.entries = {{"selected_ball", std::string("bola 7")}, {"skill_boost", 3}};
  platform::InputEvent down;
  down.type = platform::InputEvent::Type::FingerDown;
  down.fingerId = 42;
  down.position = {270.5f, -0.25f};
  platform::InputEvent key;
  key.type = platform::InputEvent::Type::KeyUp;
  key.key = platform::KeyCode::Return;
  // Later tests edit these events by index (0 screen, 1 frame time, 2 finger, 3 key), and std::get
  // throws if the kind at that place changes, so add new ones at the end. Two events on one frame
  // are legal; only a frame lower than the one before is out of order.
  r.events = {{1, torre::replay::ScreenChange{540, 960, 144}},
              {1, torre::replay::FrameTime{1.0f / 60}},
              {2, down},
              {2, key},
              {7, torre::replay::ApplicationChange{platform::ApplicationEvent::Focus, false}}};
  // Hashes sit 10 frames apart and the run ends at 25, before the next one would be due at 30. The
  // cases on missing or misplaced hashes count on these numbers.
  r.checks = {{10, 0xfeedfacecafebeefull}, {20, 1}};
  r.frames = 25;
  r.endDigest = 0x0123456789abcdefull;
  return r;
}

// A file around `body` with a correct checksum, so only the body's own checks can refuse it.
std::string Wrap(const std::string& body) {
  std::string file(torre::replay::kMagic);
  // Writes as many bytes as the argument's type has, so the type passed in is part of the format.
  // That is why the body size is cast to 64 bits below.
  const auto put = [&file](auto value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);  // little-endian, as the file is
    file.append(bytes, sizeof value);
  };
  put(torre::replay::kFormatVersion);
  put(static_cast<std::uint64_t>(body.size()));
  file += body;
  // The checksum covers the body alone, not the magic, version or length before it.
  put(torre::replay::Hasher().Bytes(body).value());
  return file;
}

std::string BodyOf(const std::string& file) {
  // The header takes 20 bytes: 8 of magic, 4 of version and 8 of body length. With the 8 of
  // checksum at the end, 28 bytes are not body.
  return file.substr(20, file.size() - 28);
}

// `file` with its header's body length replaced.
std::string WithBodyLength(std::string file, std::uint64_t length) {
  // The length follows the magic and the 4-byte version, so it starts at byte 12. The checksum
  // does not cover it and needs no update.
  std::memcpy(file.data() + torre::replay::kMagic.size() + 4, &length, sizeof length);
  return file;
}

std::string Refusal(const std::string& bytes) {
  // Only a ReplayError counts as a refusal. Anything else, such as a failed allocation for an
  // absurd count, escapes and fails the test.
  try {
    (void)Decode(bytes);
  } catch (const ReplayError& e) {
    return e.what();
  }
  return "accepted";
}

}  // namespace

TEST(ReplayFile, EverythingItHoldsReadsBackTheSame) {
  const Replay r = Sample();
  EXPECT_EQ(Decode(Encode(r)), r);
  Replay unseeded = r;
  unseeded.options.seed.reset();
  EXPECT_EQ(Decode(Encode(unseeded)).options.seed, std::nullopt) << "no --seed is not --seed 0";
}

TEST(ReplayFile, DamagedForeignAndTruncatedFilesAreRefusedWithTheirReason) {
  const std::string good = Encode(Sample());
  std::string flipped = good;
  // Half-way lies inside the body, past the 20-byte header and before the checksum, so the magic
  // and length stay valid and only the checksum can notice.
  flipped[good.size() / 2] ^= 0x10;
  std::string newer = good;
  newer[8] = 2;  // the format version
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  // The text and the PNG are shorter than a header yet are called foreign, while a cut piece of
  // the magic is called truncated: the bytes present are compared with the magic before the length
  // is judged. A body of 2^64 - 1 bytes must be refused before the other 28 are added, as that sum
  // would wrap round to 27.
  for (const Case& c : std::vector<Case>{
           {"empty", "", "truncated (it ends inside its header)"},
           {"inside the magic", good.substr(0, 5), "truncated (it ends inside its header)"},
           {"inside the body", good.substr(0, 60), "truncated (60 bytes of " + std::to_string(good.size()) + ")"},
           {"no checksum", good.substr(0, good.size() - 1),
            "truncated (" + std::to_string(good.size() - 1) + " bytes of " + std::to_string(good.size()) + ")"},
           {"a flipped bit", flipped, "corrupted (checksum mismatch)"},
           {"bytes appended", good + "x", "corrupted (bytes after the end)"},
           {"another format", newer, "written in replay format 2; this game reads format 1"},
           {"a PNG", "\x89PNG\r\n\x1a\n....", "not a Torre replay"},
           {"a body of 2^64 - 1 bytes", WithBodyLength(good, std::numeric_limits<std::uint64_t>::max()),
            "corrupted (its header gives a body of 18446744073709551615 bytes, more than any replay holds)"},
           {"a body over 256 MB", WithBodyLength(good, 300u << 20),
            "corrupted (its header gives a body of 314572800 bytes, more than any replay holds)"},
           {"a text", "TORRE is a game", "not a Torre replay"},
       }) {
    EXPECT_EQ(Refusal(c.bytes), c.reason) << c.what;
  }
}

// Bodies with a valid checksum but contents no recorder writes: a count larger than the
// file (read before anything is allocated for it), a save file named to write elsewhere,
// events out of order, values no game can take.
TEST(ReplayFile, ABodyThatLiesIsRefusedBeforeItIsTrusted) {
  const std::string body = BodyOf(Encode(Sample()));
  ASSERT_EQ(Decode(Wrap(body)), Sample()) << "the test's own wrapping is sound";

  // Both texts must have the same length, since the length stored before the text is left as it
  // is: game_data.dat and its replacement have 13 characters each, flaky and loose 5.
  const auto replaced = [&](std::string_view from, std::string_view to) {
    std::string b = body;
    const auto at = b.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    b.replace(at, from.size(), to);
    return b;
  };
  // Where the event count sits: after the key-value entries and the frame count.
  Replay noEvents = Sample();
  // With no events and no hashes the two counts stand next to each other, so the event count is
  // found from the end of the body, 16 bytes back.
  noEvents.events.clear();
  noEvents.checks.clear();
  std::string hugeCount = BodyOf(Encode(noEvents));
  const std::size_t countAt = hugeCount.size() - 8 - 4 - 4;  // end digest, check count, event count
  // Little-endian for 2147483647, the largest signed 32-bit count.
  hugeCount.replace(countAt, 4, "\xff\xff\xff\x7f", 4);

  Replay late = Sample();
  late.events.back().frame = late.frames + 1;
  Replay backwards = Sample();
  // The frames become 7, 1, 2, 2, 1, so the second event already goes back in time.
  std::swap(backwards.events.front().frame, backwards.events.back().frame);
  Replay badTime = Sample();
  badTime.events[1].what = torre::replay::FrameTime{-1.0f};
  Replay badKey = Sample();
  std::get<platform::InputEvent>(badKey.events[3].what).key = platform::KeyCode::Count;

  struct Case {
    const char* what;
    std::string body;
    std::string reason;
  };
  // The last case drops 3 of the end digest's 8 bytes, so the final number has only 5 left to
  // read.
  for (const Case& c : std::vector<Case>{
           {"a count beyond the file", hugeCount, "corrupted (more events than the file holds)"},
           {"a path for a save file", replaced("game_data.dat", "../.bashrc.xx"),
            "corrupted (a file that is none of the game's saves)"},
           {"an ad setting", replaced("flaky", "loose"), "corrupted (an unknown ad setting)"},
           {"an event after the last frame", BodyOf(Encode(late)), "corrupted (an event out of frame order)"},
           {"events out of order", BodyOf(Encode(backwards)), "corrupted (an event out of frame order)"},
           {"a negative frame time", BodyOf(Encode(badTime)), "corrupted (a frame time out of range)"},
           {"a key that is none", BodyOf(Encode(badKey)), "corrupted (an unknown key)"},
           {"cut short", body.substr(0, body.size() - 3), "corrupted (a number runs past the end)"},
       }) {
    EXPECT_EQ(Refusal(Wrap(c.body)), c.reason) << c.what;
  }
}

// One case per check that keeps a hostile or damaged recording from being played as if
// it were sound; each fails when its check is taken out.
TEST(ReplayFile, EveryCheckRefusesWhatItGuardsAgainst) {
  // Encode has to write the edited recording as it is given, so that Decode is the one to refuse
  // it.
  const auto refused = [](const std::function<void(Replay&)>& edit) {
    Replay r = Sample();
    edit(r);
    return Refusal(Wrap(BodyOf(Encode(r))));
  };
  // The body with one length-prefixed text swapped for another.
  const auto renamed = [](std::string_view from, std::string_view to) {
    // The length is part of both the search and the replacement, because the names swapped here
    // differ in size: game_settings.dat has 17 characters and game_data.dat 13. Working on bytes
    // also allows a key to appear twice, which the entries of a snapshot cannot hold.
    const auto prefixed = [](std::string_view text) {
      const auto size = static_cast<std::uint32_t>(text.size());
      std::string bytes(reinterpret_cast<const char*>(&size), sizeof size);
      return bytes.append(text);
    };
    std::string body = BodyOf(Encode(Sample()));
    body.replace(body.find(prefixed(from)), prefixed(from).size(), prefixed(to));
    return Refusal(Wrap(body));
  };
  // What differs between a folder holding the entry `inFolder` and a recording that began
  // with the entry `inRecording` ("": none).
  const auto difference = [](const std::string& inFolder, const std::string& inRecording) {
    torre::replay::DataSnapshot folder;
    torre::replay::DataSnapshot recording;
    if (!inFolder.empty()) folder.entries[inFolder] = 3;
    if (!inRecording.empty()) recording.entries[inRecording] = 3;
    return folder.FirstDifference(recording);
  };
  // A player that would compare a file's hashes as they come (never one out of order).
  const auto played = [](const std::function<void(Replay&)>& edit) -> std::string {
    Replay r = Sample();
    edit(r);
    platform::Engine engine;
    try {
      // The recording goes straight to the player without passing through Decode, so the
      // constructor's own check has to answer. No frame is played.
      torre::replay::ReplayPlayer player(engine, r);
    } catch (const ReplayError& e) {
      return e.what();
    }
    return "accepted";
  };
  const auto nanFinger = [](Replay& r) { std::get<platform::InputEvent>(r.events[2].what).position.x = std::nanf(""); };
  // Frame 15 lies within the run but comes after the hash at 20.
  const auto hashesOutOfOrder = [](Replay& r) { r.checks.push_back({15, 3}); };
  const auto zeroWide = [](Replay& r) { r.events[0].what = torre::replay::ScreenChange{0, 960, 60}; };

  struct Case {
    const char* what;
    std::function<std::string()> verdict;
    std::string says;
  };
  // Hashes at 10 and 20 vouch for frames up to 29, as the next is due at 30; a run claiming
  // 2147483647 frames is therefore refused. Moving the second hash to 25 keeps the order but
  // leaves a gap of 15 frames. The key with control bytes would clear a terminal if it were
  // printed raw.
  for (const Case& c : std::vector<Case>{
           {"a finger at NaN", [&] { return refused(nanFinger); }, "corrupted (a position that is not a number)"},
           {"hashes out of order", [&] { return refused(hashesOutOfOrder); },
            "corrupted (a state hash out of frame order)"},
           {"a hash after the last frame", [&] { return refused([](Replay& r) { r.checks[1].frame = 26; }); },
            "corrupted (a state hash out of frame order)"},
           {"a screen 0 pixels wide", [&] { return refused(zeroWide); }, "corrupted (a screen width below 1)"},
           {"a save file twice", [&] { return renamed("game_settings.dat", "game_data.dat"); },
            "corrupted (a save file twice)"},
           {"a key twice", [&] { return renamed("skill_boost", "selected_ball"); }, "corrupted (a key twice)"},
           {"2^31 - 1 frames in a small file",
            [&] { return refused([](Replay& r) { r.frames = std::numeric_limits<std::int32_t>::max(); }); },
            "corrupted (a run of 2147483647 frames, of which its state hashes cover 29)"},
           {"frames no hash checks", [&] { return refused([](Replay& r) { r.checks[1].frame = 25; }); },
            "corrupted (no state hash between frames 10 and 25)"},
           {"an entry only the folder holds", [&] { return difference("skill_boost", ""); },
            "the key-value entry skill_boost"},
           {"an entry only the recording holds", [&] { return difference("", "skill_boost"); },
            "the key-value entry skill_boost"},
           {"an entry's key with control bytes", [&] { return difference("\x1b[2J\n", ""); },
            "the key-value entry \\x1b[2J\\x0a"},
           {"a player given hashes out of order", [&] { return played(hashesOutOfOrder); },
            "cannot be checked as it plays (a state hash out of frame order)"},
           {"a player given a sound recording", [&] { return played([](Replay&) {}); }, "accepted"},
       }) {
    EXPECT_EQ(c.verdict(), c.says) << c.what;
  }
}

TEST(ReplayFile, TextFromAFileIsShownEscapedAndCut) {
  EXPECT_EQ(torre::replay::Printable("1.2.3"), "1.2.3");
  // The length 8 keeps the zero byte and the z after it in the view. A backslash is doubled so
  // that a literal one cannot be taken for an escape, and the two bytes of the accented letter are
  // escaped one by one.
  EXPECT_EQ(torre::replay::Printable(std::string_view("a\\b\x7f\xc3\xa9\0z", 8)), "a\\\\b\\x7f\\xc3\\xa9\\x00z");
  // Ten megabytes shrink to 40 characters and three dots, and the newline beyond the cut leaves no
  // trace.
  EXPECT_EQ(torre::replay::Printable(std::string(10 << 20, 'x') + "\n"), std::string(40, 'x') + "...");
  EXPECT_EQ(torre::replay::Printable(std::string(40, 'x')), std::string(40, 'x')) << "nothing cut at the limit";
}
