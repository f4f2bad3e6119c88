// Writes the fuzzer's seed corpus: the realistic records and some edge cases of each
// file, as our writer makes them, into the directory given.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/storage/atomic_file.h"
#include "progress/save_encode.h"
#include "progress/save_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir(argv[1]);
  // Makes missing parent directories too, and does not mind a directory that already exists.
  std::filesystem::create_directories(dir);
  using namespace torre;
  GameAchievements partial = fixtures::SampleCatalogue(1.0f);
  // Two different kinds of nothing: one group is absent altogether, the other is present with no
  // entries.
  partial.consDaysAchievements.reset();
  partial.dieAchievements->clear();
  GameSettings noCurrent = fixtures::SampleSettings();
  noCurrent.currentPattern.reset();
  GameData unicode = fixtures::SampleGameData();
  // In UTF-8 the í takes two bytes, so the text has 203 characters but 204 bytes. Being over 127
  // bytes, it also needs a length prefix of two bytes instead of one.
  unicode.ultimoLogin = std::string(200, 'x') + "día";
  const std::pair<const char*, std::vector<std::uint8_t>> seeds[] = {
      {"game_data", Encode(fixtures::SampleGameData())},
      {"game_data_empty", Encode(GameData{})},
      {"game_data_unicode", Encode(unicode)},
      {"achievements", Encode(fixtures::SampleCatalogue())},
      {"achievements_partial", Encode(partial)},
      {"settings", Encode(fixtures::SampleSettings())},
      {"settings_no_current", Encode(noCurrent)},
  };
  // Each record becomes a file named after its entry, such as settings.dat.
  for (const auto& [name, bytes] : seeds) platform::AtomicWriteFile(dir / (std::string(name) + ".dat"), bytes);
  return 0;
}
