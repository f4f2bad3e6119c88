// Our codec against .NET's BinaryFormatter (mono): each reads what the other writes,
// and our writer's bytes equal BinaryFormatter's for the same records; the settings
// file the colour choice writes goes both ways too.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/temp_dir.h"
#include "progress/achievements.h"
#include "progress/nrbf/writer.h"
#include "progress/save_achievements_reader.h"
#include "progress/save_decode.h"
#include "progress/save_encode.h"
#include "progress/save_file.h"
#include "progress/save_fixtures.h"
#include "save_dump.h"
#include "subprocess.h"
#include "themes/color_pattern.h"
#include "themes/settings.h"
#include "themes/settings_manager.h"

namespace torre {
namespace {

using nrbf::Graph;

// The library BinaryFormatter names: the interop program's own assembly.
constexpr const char* kInteropLibrary = "TorreInterop, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

class Interop : public ::testing::Test {
 protected:
  void SetUp() override {
    // The build requires mono, so a missing program is a broken build, not a skip.
    ASSERT_TRUE(std::filesystem::exists(TORRE_INTEROP_EXE) && std::filesystem::exists(TORRE_MONO))
        << TORRE_MONO << " " << TORRE_INTEROP_EXE << " missing: run scripts/deps.sh and rebuild";
  }

  testing::ProcessResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {TORRE_MONO, TORRE_INTEROP_EXE});
    return testing::RunProcess(args);
  }

  // BinaryFormatter's bytes for a named record of the interop program.
  std::vector<std::uint8_t> Written(const std::string& name) {
    auto file = dir_.path() / (name + ".bf");
    auto result = Run({"write", name, file.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return platform::ReadFileBytes(file, 1 << 20);
  }

  // The record in `bytes` as BinaryFormatter reads it, in torre-save dump's JSON.
  nlohmann::ordered_json ReadBack(const std::vector<std::uint8_t>& bytes) {
    auto file = dir_.path() / "ours.dat";
    platform::AtomicWriteFile(file, bytes);
    auto result = Run({"read", file.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return nlohmann::ordered_json::parse(result.out);
  }

  testing::TempDir dir_;
};

// Records the interop program builds too, as our codec's graphs.
std::string LongUnicode() {
  std::string s;
  while (s.size() <= 300) s += "Último día jugado — 日本語のテキスト ✓ ";
  return s;
}

GameData UnicodeGameData() {
  GameData d = fixtures::SampleGameData();
  d.ultimoLogin = LongUnicode();
  return d;
}

GameAchievements MissingList() {
  GameAchievements a = fixtures::SampleCatalogue();
  a.consDaysAchievements.reset();
  return a;
}

// Two short lists whose element arrays are larger than a list grown by appending.
GameAchievements CapacityRecord() {
  GameAchievements a;
  a.levelAchievements.emplace();
  a.jumpAchievements.emplace();
  for (int i = 0; i < 3; ++i) {
    a.levelAchievements->push_back(std::make_shared<Achievement>(
        Achievement{"nivel " + std::to_string(i), "level " + std::to_string(i), float(i), 10, i, false}));
    a.jumpAchievements->push_back(std::make_shared<Achievement>(
        Achievement{"salto " + std::to_string(i), "jump " + std::to_string(i), float(i), 20, i, true}));
  }
  return a;
}

Graph CapacityGraph() {
  Graph g = ToGraph(CapacityRecord());
  for (auto [list, capacity] : {std::pair{"levelAchievements", 300u}, std::pair{"jumpAchievements", 10u}}) {
    nrbf::Value* items = g.Member(g.Member(g.root, list)->node, "_items");
    auto old = g.Values(items->node);
    std::vector<nrbf::Value> entries(old.begin(), old.end());
    nrbf::NodeIndex larger = g.AddArray(g.ElementTypeOf(items->node), capacity);
    for (std::size_t i = 0; i < entries.size(); ++i) g.Values(larger)[i] = entries[i];
    g.Member(g.Member(g.root, list)->node, "_items")->node = larger;
  }
  return g;
}

// GameData as it was before the counters were added.
Graph EarlierGraph() {
  Graph g;
  nrbf::ClassInfo cls;
  cls.name = "GameData";
  cls.library = g.AddLibrary(std::string(kSaveLibraryName));
  std::vector<std::pair<std::string, nrbf::Value>> members = {
      {"level", nrbf::Value::Int32(9)},          {"maxScore", nrbf::Value::Int32(500)},
      {"previousScore", nrbf::Value::Int32(40)}, {"reinicios", nrbf::Value::Int32(4)},
      {"vidas", nrbf::Value::Int32(2)},          {"sensibilidad", nrbf::Value::Single(1.5f)},
      {"volumen", nrbf::Value::Single(0.25f)}};
  for (const auto& [name, value] : members) {
    cls.memberNames.push_back(name);
    cls.memberTypes.push_back(nrbf::MemberType::Primitive(value.type));
  }
  g.root = g.AddObject(g.AddClass(cls));
  for (std::size_t i = 0; i < members.size(); ++i) g.Values(g.root)[i] = members[i].second;
  return g;
}

struct Case {
  const char* name;
  std::function<Graph()> graph;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"game_data", [] { return ToGraph(fixtures::SampleGameData()); }},
      {"game_data_empty", [] { return ToGraph(GameData{}); }},
      {"game_data_unicode", [] { return ToGraph(UnicodeGameData()); }},
      {"game_data_earlier", EarlierGraph},
      {"achievements", [] { return ToGraph(fixtures::SampleCatalogue()); }},
      {"achievements_missing_list", [] { return ToGraph(MissingList()); }},
      {"achievements_capacity", CapacityGraph},
      {"settings", [] { return ToGraph(fixtures::SampleSettings()); }},
  };
  return cases;
}

void RenameLibrary(Graph& g, const std::string& to) {
  auto replace = [&](std::string& s) {
    for (std::size_t at; (at = s.find(kSaveLibraryName)) != std::string::npos;)
      s.replace(at, kSaveLibraryName.size(), to);
  };
  for (auto& lib : g.libraries) replace(lib);
  for (auto& cls : g.classes) {
    replace(cls.name);
    for (auto& t : cls.memberTypes) replace(t.className);
  }
  for (auto& t : g.elementTypes) replace(t.className);
}

TEST_F(Interop, OurWriterEmitsBinaryFormattersBytes) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    Graph ours = c.graph();
    RenameLibrary(ours, kInteropLibrary);
    EXPECT_EQ(nrbf::WriteGraph(ours), Written(c.name));
  }
}

TEST_F(Interop, WeReadWhatBinaryFormatterWrites) {
  EXPECT_EQ(Decode<GameData>(Written("game_data")), fixtures::SampleGameData());
  EXPECT_EQ(Decode<GameData>(Written("game_data_empty")), GameData{});
  EXPECT_EQ(Decode<GameData>(Written("game_data_unicode")).ultimoLogin, LongUnicode());

  GameData earlier = Decode<GameData>(Written("game_data_earlier"));
  EXPECT_EQ(earlier.level, 9);
  EXPECT_EQ(earlier.reinicios, 4);
  EXPECT_EQ(earlier.volumen, 0.25f);
  EXPECT_EQ(earlier.vecesAbierto, 0);
  EXPECT_FALSE(earlier.ultimoLogin.has_value());

  // Through the dump, which shows the whole record.
  auto dumped = [&](const char* name) { return tools::DumpSaveFile(Written(name)); };
  EXPECT_EQ(dumped("achievements"), tools::DumpGraph(ToGraph(fixtures::SampleCatalogue())));
  EXPECT_EQ(dumped("achievements_missing_list"), tools::DumpGraph(ToGraph(MissingList())));
  EXPECT_EQ(dumped("achievements_capacity"), tools::DumpGraph(ToGraph(CapacityRecord())));

  // The game's own reader of the achievements file takes BinaryFormatter's files as they come.
  for (const char* name : {"achievements", "achievements_missing_list", "achievements_capacity"}) {
    std::optional<GameAchievements> direct = ReadAchievementsDirect(Written(name));
    ASSERT_TRUE(direct.has_value()) << name;
    EXPECT_EQ(tools::DumpGraph(ToGraph(*direct)), dumped(name)) << name;
  }

  GameAchievements capacity = Decode<GameAchievements>(Written("achievements_capacity"));
  EXPECT_EQ(capacity.levelAchievements->size(), 3u);
  EXPECT_EQ(capacity.jumpAchievements->size(), 3u);
  EXPECT_FALSE(capacity.dieAchievements.has_value());

  GameSettings settings = Decode<GameSettings>(Written("settings"));
  ASSERT_EQ(settings.usedPatterns->size(), 3u);
  EXPECT_EQ(*settings.usedPatterns->front(), *fixtures::SampleSettings().usedPatterns->front());
  EXPECT_EQ(settings.currentPattern, settings.usedPatterns->back());
}

TEST_F(Interop, BinaryFormatterReadsWhatWeWrite) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    Graph ours = c.graph();
    std::vector<std::uint8_t> bytes = nrbf::WriteGraph(ours);
    nlohmann::ordered_json expected = tools::DumpGraph(ours);
    if (std::string_view(c.name) == "game_data_earlier") {
      // BinaryFormatter fills its full GameData; the seven members are what it read.
      expected = tools::DumpGraph(ToGraph(Decode<GameData>(bytes)));
    }
    EXPECT_EQ(ReadBack(bytes), expected);
  }
  // The current pattern comes back as the very object of the last used pattern.
  nlohmann::ordered_json settings = ReadBack(Encode(fixtures::SampleSettings()));
  EXPECT_EQ(settings["currentPattern"], (nlohmann::ordered_json{{"$ref", 1}}));
  EXPECT_EQ(settings["usedPatterns"][2]["$id"], 1);
}

// The game's own achievements file, as its first run writes it from the catalogue, is
// the file BinaryFormatter writes of the same catalogue; and a player's file written by
// BinaryFormatter goes through the game's start-up merge unchanged.
TEST_F(Interop, TheGamesAchievementsFileIsBinaryFormattersAndTheOtherWayRound) {
  platform::DataDirectory::Set(dir_.path() / "data");
  std::filesystem::create_directories(dir_.path() / "data");
  Achievements::ResetProcessState();
  Achievements::Save();
  const std::vector<std::uint8_t> ours = platform::ReadFileBytes(SaveFilePath(Achievements::kFileName), 1 << 20);
  Graph renamed = ReadSaveGraph(ours);
  RenameLibrary(renamed, kInteropLibrary);
  EXPECT_EQ(nrbf::WriteGraph(renamed), Written("achievements_fresh"));
  EXPECT_EQ(ReadBack(ours), tools::DumpGraph(ReadSaveGraph(ours)));

  platform::AtomicWriteFile(SaveFilePath(Achievements::kFileName), Written("achievements"));
  std::vector<std::string> lines;
  platform::Debug::SetForceEnabled(true);
  platform::Debug::SetEchoToStderr(false);
  const int listener = platform::Debug::AddListener(
      [&](const std::string& message, const std::string&, platform::LogType) { lines.push_back(message); });
  {
    platform::Engine engine;
    platform::GameObject::Create("Achievements")->AddComponent<Achievements>();
  }
  platform::Debug::RemoveListener(listener);
  platform::Debug::SetForceEnabled(false);
  for (const auto& list : Achievements::kLists) {
    const std::string unchanged = "Achievements/" + std::string(list.name) + ": No hay cambios.";
    EXPECT_NE(std::find(lines.begin(), lines.end(), unchanged), lines.end()) << unchanged;
  }
  GameAchievements merged;
  for (const auto& list : Achievements::kLists) merged.*list.member = *list.entries;
  EXPECT_EQ(tools::DumpGraph(ToGraph(merged)), tools::DumpGraph(ToGraph(fixtures::SampleCatalogue())));
  platform::DataDirectory::Set({});
  Achievements::ResetProcessState();
}

// The game's own settings file, as its colour choice writes it, and BinaryFormatter's:
// each side reads the other's with the current pattern as the very last used one.
class SettingsInterop : public Interop {
 protected:
  void SetUp() override {
    Interop::SetUp();
    platform::DataDirectory::Set(dataDir_.path());
    Settings::ResetProcessState();
  }
  void TearDown() override {
    Settings::ResetProcessState();
    platform::DataDirectory::Set({});
  }
  std::filesystem::path File() const { return dataDir_.path() / Settings::kFileName; }

  platform::Engine engine_;
  testing::TempDir dataDir_;
};

TEST_F(SettingsInterop, TheGamesSettingsFileReadsInDotNetAndTheirsInTheGame) {
  auto* sm = platform::GameObject::Create("SettingsManager")->AddComponent<SettingsManager>();
  platform::Random::InitState(3);
  sm->ElegirColor();
  sm->ElegirColor();
  nlohmann::ordered_json theirs = ReadBack(platform::ReadFileBytes(File(), 1 << 20));
  ASSERT_EQ(theirs["usedPatterns"].size(), 3u);
  EXPECT_EQ(theirs["usedPatterns"][2]["$id"], 1);
  EXPECT_EQ(theirs["currentPattern"], (nlohmann::ordered_json{{"$ref", 1}}));
  EXPECT_EQ(theirs["usedPatterns"][0]["player"], (nlohmann::ordered_json{1, 0.65, 0}));

  // BinaryFormatter's file, then one more choice on top of it.
  platform::AtomicWriteFile(File(), Written("settings"));
  Settings::Load();
  ASSERT_EQ(Settings::usedPatterns.size(), 3u);
  EXPECT_EQ(Settings::currentPattern, Settings::usedPatterns.back());
  EXPECT_TRUE(SamePattern(*Settings::currentPattern, *Settings::patterns[5]));
  sm->ElegirColor();
  GameSettings after = Decode<GameSettings>(platform::ReadFileBytes(File(), 1 << 20));
  ASSERT_EQ(after.usedPatterns->size(), 4u);
  for (std::size_t i : {0u, 9u, 5u}) {
    EXPECT_FALSE(SamePattern(*after.currentPattern, *Settings::patterns[i])) << "a pattern of the cycle again";
  }
  EXPECT_EQ(after.currentPattern, after.usedPatterns->back());
}

}  // namespace
}  // namespace torre
