// libFuzzer target for the save-file reader: any input either decodes or is refused
// with a FormatError; nothing else may escape, crash, leak or hang. What decodes must
// also survive a round trip through our writer unchanged; what the achievements file's
// direct reader takes the general reader must read alike, and the direct writer must
// write what the general writer writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "progress/nrbf/writer.h"
#include "progress/save_achievements_reader.h"
#include "progress/save_achievements_writer.h"
#include "progress/save_decode.h"
#include "progress/save_encode.h"
#include "save_dump.h"

namespace {

template <class Record>
void RoundTrip(std::span<const std::uint8_t> bytes, bool (*same)(const Record&, const Record&)) {
  Record record;
  try {
    record = torre::Decode<Record>(bytes);
  } catch (const torre::nrbf::FormatError&) {
    return;
  }
  // Our own file of the record must read back as the record.
  if (!same(torre::Decode<Record>(torre::Encode(record)), record)) std::abort();
}

bool SameData(const torre::GameData& a, const torre::GameData& b) {
  // NaN is no equal of itself: compare the bits the file holds.
  torre::GameData x = a, y = b;
  if (std::memcmp(&x.sensibilidad, &y.sensibilidad, sizeof(float)) == 0) x.sensibilidad = y.sensibilidad = 0;
  if (std::memcmp(&x.volumen, &y.volumen, sizeof(float)) == 0) x.volumen = y.volumen = 0;
  return x == y;
}

template <class Record>
bool SameDump(const Record& a, const Record& b) {
  return torre::tools::DumpGraph(torre::ToGraph(a)).dump() == torre::tools::DumpGraph(torre::ToGraph(b)).dump();
}

void DirectAsThroughGraph(std::span<const std::uint8_t> bytes) {
  std::optional<torre::GameAchievements> direct = torre::ReadAchievementsDirect(bytes);
  torre::GameAchievements general;
  try {
    general = torre::DecodeThroughGraph<torre::GameAchievements>(bytes);
  } catch (const torre::nrbf::FormatError&) {
    if (direct) std::abort();  // the direct reader took a file the general one refuses
    return;
  }
  if (direct && !SameDump(*direct, general)) std::abort();
  if (torre::WriteAchievementsDirect(general) != torre::nrbf::WriteGraph(torre::ToGraph(general))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  try {
    (void)torre::tools::DumpSaveFile(bytes);
  } catch (const torre::nrbf::FormatError&) {
  }
  RoundTrip<torre::GameData>(bytes, SameData);
  RoundTrip<torre::GameAchievements>(bytes, SameDump<torre::GameAchievements>);
  RoundTrip<torre::GameSettings>(bytes, SameDump<torre::GameSettings>);
  DirectAsThroughGraph(bytes);
  return 0;
}
