// The reader against hostile and malformed streams: every fault is a FormatError
// that says what and where, never a crash, a hang or a huge allocation.
#include "progress/nrbf/reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "progress/nrbf_bytes.h"
#include "progress/save_decode.h"
#include "progress/save_encode.h"
#include "progress/save_fixtures.h"

namespace torre {
namespace {

using testing::Bytes;

// Header (17) + library 2 "Lib" (9) + GameData{level} metadata (30) + level value + end.
Bytes Minimal(std::int32_t level = 7) {
  // The level fills bytes 56 to 59 and the MessageEnd is byte 60, 61 bytes in all. The offsets 60
  // and 61 in the hostile table rest on this.
  return Bytes().header().library(2).gameDataHead().i32(level).end();
}

// GameData whose one member `x` is of type Object, so any value record may follow at byte 51.
Bytes ObjectMemberHead() {
  // The stream stops just before the member's value: 17 + 9 bytes of header and library, then 1 +
  // 4 + 9 + 4 + 2 + 1 + 4 of metadata make 51. The caller adds the value and, where the case needs
  // it, the end.
  return Bytes().header().library(2).u8(5).i32(1).str("GameData").i32(1).str("x").u8(2).i32(2);
}

// Each array's one element is the next array, so depth counts the arrays below the root object.
// The innermost element is a null record, which closes the chain.
Bytes Nested(int depth) {
  Bytes b = ObjectMemberHead();
  // Ids start at 10 to stay clear of object 1 and library 2; a repeated id would fail as a
  // duplicate before the depth is tested.
  for (int i = 0; i < depth; ++i) b.u8(16).i32(10 + i).i32(1);  // ArraySingleObject of one element
  b.u8(10);
  return b.end();
}

// One row of the table: a stream, and the fault it must raise.
struct HostileCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* message;  // part of the reason
  long offset;          // -1: not checked
};

TEST(NrbfReader, ReadsAMinimalStream) {
  GameData d = Decode<GameData>(Minimal(7).bytes());
  EXPECT_EQ(d.level, 7);
  // The stream declares no such member, so the record's default has to remain.
  EXPECT_EQ(d.estrellas, 0);
}

// Offsets point at the field that is wrong, or at the start of the record when the record as a
// whole is. A negative object id is reported at 52, where the id stands, but a duplicate id at 51,
// where its record begins. A change to the builders' layout moves these numbers.
TEST(NrbfReader, RefusesHostileStreamsWithReasonAndOffset) {
  const std::vector<HostileCase> cases = {
      {"empty", {}, "file is empty", 0},
      {"not a header", Bytes().u8(5), "not an MS-NRBF stream", 0},
      {"version 2.0", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0), "format version 2.0 is not 1.0", 9},
      {"no MessageEnd", Bytes().header().library(2).gameDataHead().i32(7), "ends before its MessageEnd", 60},
      {"bytes after MessageEnd", Bytes(Minimal()).u8(0), "1 bytes follow the MessageEnd", 61},
      {"unknown record", Bytes().header().library(2).u8(0x20), "unknown record type 32", 26},
      {"remoting", Bytes().header().u8(21), "remoting record MethodCall is refused", 17},
      {"members without types", Bytes().header().u8(3), "are not supported", 17},
      {"length prefix over 5 bytes", Bytes().header().u8(12).i32(2).u8s({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
       "longer than 5 bytes", 22},
      {"string past the end", Bytes().header().u8(12).i32(2).u8(50).u8('a'), "runs past the end", 22},
      {"invalid UTF-8", Bytes().header().u8(12).i32(2).u8(2).u8s({0xC3, 0x28}), "invalid UTF-8 in library name", 23},
      {"overlong UTF-8", Bytes().header().u8(12).i32(2).u8(2).u8s({0xC0, 0xAF}), "invalid UTF-8", 23},
      {"negative member count", Bytes().header().library(2).u8(5).i32(1).str("GameData").i32(-1),
       "negative member count -1", 40},
      {"member count beyond the file", Bytes().header().library(2).u8(5).i32(1).str("GameData").i32(1000),
       "member count 1000 exceeds", 40},
      {"array of two billion", Bytes(ObjectMemberHead()).u8(15).i32(3).i32(2000000000).u8(11),
       "array length 2000000000 exceeds the limit", 56},
      {"object array of two billion", Bytes(ObjectMemberHead()).u8(16).i32(3).i32(2000000000),
       "array length 2000000000 exceeds the limit", 56},
      {"floats the file cannot hold", Bytes(ObjectMemberHead()).u8(15).i32(3).i32(1000).u8(11),
       "runs past the end of the file", 56},
      {"null run overruns", Bytes(ObjectMemberHead()).u8(16).i32(3).i32(2).u8s({13, 5}), "run of 5 nulls overruns", 60},
      {"null run outside an array", Bytes(ObjectMemberHead()).u8s({13, 2}), "null run outside an array", 51},
      {"duplicate id", Bytes(ObjectMemberHead()).u8(6).i32(1).str("x").end(), "duplicate object id 1", 51},
      {"metadata defined later", Bytes().header().library(2).u8(1).i32(1).i32(5), "ClassWithId refers to object 5", 31},
      {"reference never defined", Bytes(ObjectMemberHead()).u8(9).i32(9).end(), "object 9 that the file never defines",
       51},
      {"foreign class", Bytes().header().library(2).u8(5).i32(1).str("System.Diagnostics.Process"),
       "'System.Diagnostics.Process' is not a save-file class", 31},
      {"foreign list element",
       Bytes().header().u8(4).i32(1).str("System.Collections.Generic.List`1[[System.IO.FileInfo, mscorlib]]"),
       "is not a save-file class", 22},
      {"library defined later", Bytes().header().u8(5).i32(1).str("GameData").i32(0).i32(7),
       "library id 7 is not defined", 35},
      {"too deep", Nested(40), "nested deeper than 32", -1},
      {"negative object id", Bytes(ObjectMemberHead()).u8(6).i32(-3), "object id -3 is not positive", 52},
      {"root never defined", Bytes().header(5).library(2).gameDataHead().i32(1).end(), "root object 5 is never defined",
       1},
      {"root not a class", Bytes().header().u8(6).i32(1).str("x").end(), "root object is not a class record", 17},
      {"rank 2", Bytes(ObjectMemberHead()).u8(7).i32(3).u8(0).i32(2), "rank 2 is not supported", 57},
      {"jagged", Bytes(ObjectMemberHead()).u8(7).i32(3).u8(1), "kind 1", 56},
      {"primitive type 4", Bytes().header().library(2).u8(5).i32(1).str("GameData").i32(1).str("x").u8(0).u8(4),
       "invalid primitive type 4", 47},
      {"member type 9", Bytes().header().library(2).u8(5).i32(1).str("GameData").i32(1).str("x").u8(9),
       "invalid member type 9", 46},
  };
  // A failing row does not stop the others, and the trace puts the row's name on each failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      (void)ReadSaveGraph(c.bytes);
      // Reached only when nothing was thrown; without it an accepted stream would pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const nrbf::FormatError& e) {
      // A substring is enough, so the rest of the wording may change without touching the table.
      EXPECT_NE(e.reason().find(c.message), std::string::npos) << e.what();
      if (c.offset >= 0) {
        EXPECT_EQ(e.offset(), static_cast<std::size_t>(c.offset)) << e.what();
      }
      // The position belongs to what(), while reason() above is searched for the fault itself.
      EXPECT_NE(std::string(e.what()).find("at byte"), std::string::npos);
    }
  }
}

// 31 arrays under the root object make 32 nodes, the deepest case tested as accepted; the table's
// case of 40 shows the refusal.
TEST(NrbfReader, AcceptsNestingUpToTheDepthLimit) {
  nrbf::Graph g = ReadSaveGraph(Nested(31).bytes());
  EXPECT_EQ(g.nodes.size(), 32u);
}

// The names are more than trace labels: DecodeAsItsRecord picks the record type by them.
std::vector<std::pair<const char*, std::vector<std::uint8_t>>> Fixtures() {
  return {{"game data", Encode(fixtures::SampleGameData())},
          {"achievements", Encode(fixtures::SampleCatalogue())},
          {"settings", Encode(fixtures::SampleSettings())}};
}

// Any name other than the first two is decoded as settings, so a new fixture needs its own branch
// here.
void DecodeAsItsRecord(const char* name, std::span<const std::uint8_t> bytes) {
  std::string_view n(name);
  if (n == "game data") {
    (void)Decode<GameData>(bytes);
  } else if (n == "achievements") {
    (void)Decode<GameAchievements>(bytes);
  } else {
    (void)Decode<GameSettings>(bytes);
  }
}

// Every cut is an error, and one that says the file was cut short (a file that is empty
// was never written, which is another fault).
TEST(NrbfReader, EveryTruncationOfAFixtureIsAnErrorThatSaysSo) {
  for (const auto& [name, bytes] : Fixtures()) {
    SCOPED_TRACE(name);
    // The cut stays below the full size, so each prefix lacks at least the final MessageEnd byte.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
      // The span views the fixture's own bytes, which saves a copy for each cut.
      std::span<const std::uint8_t> prefix(bytes.data(), cut);
      try {
        DecodeAsItsRecord(name, prefix);
        ADD_FAILURE() << "cut at " << cut << " decoded";
      } catch (const nrbf::FormatError& e) {
        // A cut of 0 leaves an empty file, which must be an error with truncated() false; from 1
        // byte on it must be true.
        EXPECT_EQ(e.truncated(), cut > 0) << "cut at " << cut << ": " << e.what();
      }
    }
  }
  // Damage that is not a cut is not reported as one.
  Bytes wrongVersion = Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0);
  // The version fields are complete here, so the fault lies in their value and not in a missing
  // byte.
  try {
    (void)Decode<GameData>(wrongVersion.bytes());
    ADD_FAILURE() << "version 2.0 decoded";
  } catch (const nrbf::FormatError& e) {
    EXPECT_FALSE(e.truncated());
  }
}

// Damage of any one byte either still decodes or is a FormatError: nothing else escapes.
TEST(NrbfReader, CorruptedBytesNeverEscapeAsAnythingButFormatErrors) {
  // A fixed seed gives the same damage on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (const auto& [name, original] : Fixtures()) {
    SCOPED_TRACE(name);
    for (std::size_t at = 0; at < original.size(); ++at) {
      // A fresh copy for each position keeps the damage to one byte at a time.
      std::vector<std::uint8_t> bytes = original;
      // The cast keeps the low eight bits. They may equal the old byte or alter only a value,
      // which is why a successful decode is accepted too.
      bytes[at] = static_cast<std::uint8_t>(random());
      try {
        DecodeAsItsRecord(name, bytes);
      } catch (const nrbf::FormatError&) {
      }
    }
  }
}

}  // namespace
}  // namespace torre
