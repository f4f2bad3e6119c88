/*
 * Applies member=value edits to a decoded GameData in memory and replaces the file only once all
 * of them have passed. SetGameDataMembers takes the folder lock, reads and decodes the file, then
 * looks up each name in schema::kGameData. The member pointer found there selects an Assign
 * overload, which parses the text, checks it and stores the value. Refusals are thrown as
 * UsageError, so leaving early at any step before the final write keeps the file as it was.
 */
#include "save_edit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory_lock.h"
#include "progress/nrbf/utf8.h"
#include "progress/save_decode.h"
#include "progress/save_encode.h"
#include "progress/save_schema.h"

namespace torre::tools {
namespace {

// The whole text must be consumed: for an integer, "12x" and "1.5" stop early and are refused, as
// are empty text, a leading space or plus sign, and a value too large for T.
template <class T>
T Number(std::string_view member, std::string_view text, const char* what) {
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) {
    throw UsageError(std::string(member) + "=" + std::string(text) + ": not " + what);
  }
  return v;
}

// The values the game can hold: it starts at level 1, counts every other number up
// from 0, plays the volume from 0 to 1 and resets a drag sensitivity outside 0.5 to 2.
struct Range {
  std::string_view member;
  double min;
  double max;
};
constexpr double kInt32Max = 2147483647.0;
constexpr Range kRanges[] = {{"level", 1, kInt32Max}, {"sensibilidad", 0.5, 2.0}, {"volumen", 0, 1}};

// A member without a row in kRanges gets 0 to kInt32Max. Both bounds are inclusive, so level=1
// passes and level=0 is refused. NaN would pass, since both comparisons are false for it.
template <class T>
T InRange(std::string_view member, std::string_view text, T value) {
  Range range{member, 0, kInt32Max};
  for (const Range& r : kRanges) {
    if (r.member == member) range = r;
  }
  if (value < range.min || value > range.max) {
    std::ostringstream bounds;
    // The default six digits would show the upper limit as 2.14748e+09 instead of 2147483647.
    bounds.precision(10);
    bounds << range.min << " to " << range.max;
    throw UsageError(std::string(member) + "=" + std::string(text) + ": out of range (the game holds " + bounds.str() +
                     ")");
  }
  return value;
}

void Assign(std::string_view member, std::string_view text, std::int32_t& out) {
  out = InRange(member, text, Number<std::int32_t>(member, text, "a 32-bit integer"));
}

void Assign(std::string_view member, std::string_view text, float& out) {
  const float value = Number<float>(member, text, "a number");
  // from_chars accepts "nan" and "inf", and InRange cannot catch NaN, so this test has to come
  // first.
  if (!std::isfinite(value)) throw UsageError(std::string(member) + "=" + std::string(text) + ": not a finite number");
  out = InRange(member, text, value);
}

void Assign(std::string_view member, std::string_view text, bool& out) {
  if (text == "true" || text == "True" || text == "1") {
    out = true;
  } else if (text == "false" || text == "False" || text == "0") {
    out = false;
  } else {
    throw UsageError(std::string(member) + "=" + std::string(text) + ": not true or false");
  }
}

void Assign(std::string_view member, std::string_view text, std::optional<SmallString>& out) {
  // The game refuses a file with such a text whole, so it would not read the file again.
  if (const std::size_t bad = FindInvalidUtf8(text); bad != std::string_view::npos) {
    throw UsageError(std::string(member) + "=...: not UTF-8 text (an invalid byte at " + std::to_string(bad) + ")");
  }
  // Empty text gives a present but empty string, not null.
  out = text;
}

std::string MemberList() {
  std::string names;
  for (const auto& f : schema::kGameData) names += (names.empty() ? "" : ", ") + std::string(f.name);
  return names;
}

}  // namespace

void SetGameDataMembers(const std::filesystem::path& file, const std::vector<std::string>& assignments) {
  if (assignments.empty()) throw UsageError("nothing to set: give member=value pairs");
  // Held from the read to the write: a game playing on the folder would save over the edit.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // A bare file name has no parent path, so the lock is then taken in the current directory.
  const platform::DataDirectoryLock lock(folder);
  if (!lock.problem().empty()) {
    throw UsageError(lock.problem() + ", so a running game could save over the edit unseen: fix that first");
  }
  if (!lock.held()) {
    throw UsageError(folder.string() + " is in use by a running game (it holds " +
                     platform::DataDirectoryLock::kFileName + "), whose next save would undo the edit: close it first");
  }
  std::vector<std::uint8_t> bytes = platform::ReadFileBytes(file, nrbf::Limits{}.maxInputBytes);
  GameData data = Decode<GameData>(bytes);
  std::optional<std::string> launches;  // the assignment to vecesAbierto
  for (const std::string& assignment : assignments) {
    // Only the first '=' separates, so a text value may itself contain '='.
    std::size_t eq = assignment.find('=');
    if (eq == std::string::npos) throw UsageError("'" + assignment + "' is not member=value");
    std::string_view member = std::string_view(assignment).substr(0, eq);
    std::string_view text = std::string_view(assignment).substr(eq + 1);
    const auto* field = std::find_if(schema::kGameData.begin(), schema::kGameData.end(),
                                     [&](const auto& f) { return f.name == member; });
    if (field == schema::kGameData.end()) {
      throw UsageError("GameData has no member '" + std::string(member) + "' (it has " + MemberList() + ")");
    }
    // A member type added to the schema needs its own Assign overload, or this does not compile.
    // When a member is given twice, the later value wins.
    std::visit([&](auto pointer) { Assign(member, text, data.*pointer); }, field->field);
    if (member == "vecesAbierto") launches = assignment;
  }
  // Tested after the loop because it judges the combined result: a file already in that layout is
  // refused too, unless an assignment here lifts it out.
  if (IsEarlierLayout(data)) {
    throw UsageError((launches ? *launches : "the file's vecesAbierto=" + std::to_string(data.vecesAbierto)) +
                     ": the game would take the file for its earlier layout and rewrite its counters on the next "
                     "start (vecesAbierto must be at least 1)");
  }
  platform::AtomicWriteFile(file, Encode(data));
}

}  // namespace torre::tools
