// The save records through the codec: round trips, the list layout, files of other
// layouts and writers, and faults that name the member and the byte.
#include <gtest/gtest.h>

#include "expect_catalogue.h"
#include "progress/nrbf/reader.h"
#include "progress/nrbf/writer.h"
#include "progress/save_decode.h"
#include "progress/save_encode.h"
#include "save_fixtures.h"

namespace torre {
namespace {

using nrbf::FormatError;
using nrbf::Graph;
using nrbf::Value;

// Gives the index of the first class whose name starts with the prefix. A prefix is needed for
// generic lists, whose names go on with the element type and its assembly.
std::uint32_t ClassNamed(const Graph& g, std::string_view prefix) {
  for (std::uint32_t i = 0; i < g.classes.size(); ++i) {
    if (g.classes[i].name.starts_with(prefix)) return i;
  }
  // A logic_error is not a FormatError, so a mistake in a test's setup can't pass for a fault in
  // the file.
  throw std::logic_error("no class " + std::string(prefix));
}

// Returns the full what() text, position included. Other exception types pass through and fail the
// test.
std::string ReasonOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const FormatError& e) {
    return e.what();
  }
  // No expected message contains this text, so a decode that wrongly succeeds fails the search in
  // the caller.
  return "no error";
}

TEST(SaveCodec, RoundTripsEveryRecord) {
  GameData data = fixtures::SampleGameData();
  EXPECT_EQ(Decode<GameData>(Encode(data)), data);

  GameAchievements catalogue = fixtures::SampleCatalogue();
  GameAchievements back = Decode<GameAchievements>(Encode(catalogue));
  ExpectSameCatalogue(back, catalogue);
  std::size_t total = 0;
  for (auto* l : {&back.levelAchievements, &back.jumpAchievements, &back.platformAchievements,
                  &back.consecutivePlatformsAchievements, &back.dieAchievements, &back.secChancesAchievements,
                  &back.maxLevelsAchievements, &back.daysAchievements, &back.consDaysAchievements}) {
    total += (*l)->size();
  }
  // 18 + 15 + 13 + 8 + 7 + 11 + 10 + 8 + 8 entries over the nine lists.
  EXPECT_EQ(total, 98u);

  GameSettings settings = fixtures::SampleSettings();
  GameSettings read = Decode<GameSettings>(Encode(settings));
  ASSERT_EQ(read.usedPatterns->size(), 3u);
  // The pointers are followed because decoding makes new patterns; only their contents can match.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(*(*read.usedPatterns)[i], *(*settings.usedPatterns)[i]);
  // The current pattern is the last used one: one object in the file and after reading.
  EXPECT_EQ(read.currentPattern, read.usedPatterns->back());
}

TEST(SaveCodec, KeepsNullApartFromEmptyTextAndCarriesLongUnicode) {
  // Over 300 bytes, the text needs a length prefix of two bytes, as one byte reaches only 127. It
  // also mixes characters of two and three bytes in UTF-8.
  std::string unicode;
  while (unicode.size() <= 300) unicode += "Último día jugado — 日本語のテキスト ✓ ";
  // Absent, empty and long text are three separate cases; comparing the optionals keeps nullopt
  // and "" apart.
  for (const std::optional<std::string>& text :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>(unicode)}) {
    GameData d;
    d.ultimoLogin = text;
    EXPECT_EQ(Decode<GameData>(Encode(d)).ultimoLogin, text);
  }
}

TEST(SaveCodec, ListsGrowTheirElementArrayAsAppendingDoes) {
  // Capacity starts at 4 and doubles when full: 5 entries need 8, and 18 pass 16 and so need 32.
  // An empty list has no room at all.
  const std::vector<std::pair<std::size_t, std::int32_t>> capacities = {{0, 0}, {1, 4},   {4, 4},
                                                                        {5, 8}, {18, 32}, {33, 64}};
  for (auto [count, capacity] : capacities) {
    SCOPED_TRACE(count);
    EXPECT_EQ(ListCapacity(count), capacity);
    GameAchievements g;
    g.levelAchievements.emplace();
    for (std::size_t i = 0; i < count; ++i) g.levelAchievements->push_back(std::make_shared<Achievement>());
    // Reading the stream as a bare graph shows the stored array and size, which the decoded record
    // no longer carries.
    Graph graph = ReadSaveGraph(Encode(g));
    const Value* list = graph.Member(graph.root, "levelAchievements");
    const Value* items = graph.Member(list->node, "_items");
    // The array's length is the capacity, with the unused slots included, while _size holds the
    // real count. For 5 entries they are 8 and 5.
    EXPECT_EQ(graph.node(items->node).count, static_cast<std::uint32_t>(capacity));
    EXPECT_EQ(graph.Member(list->node, "_size")->AsInt32(), static_cast<std::int32_t>(count));
    // The spare slots must not come back as null entries.
    EXPECT_EQ(Decode<GameAchievements>(Encode(g)).levelAchievements->size(), count);
  }
}

TEST(SaveCodec, AbsentListsStayAbsentAndEmptyListsShareOneArray) {
  // Two lists are present but empty; the rest stay nullopt, and the difference must survive the
  // file.
  GameAchievements g;
  g.levelAchievements.emplace();
  g.jumpAchievements.emplace();
  GameAchievements back = Decode<GameAchievements>(Encode(g));
  EXPECT_TRUE(back.levelAchievements && back.levelAchievements->empty());
  EXPECT_TRUE(back.jumpAchievements && back.jumpAchievements->empty());
  EXPECT_FALSE(back.consDaysAchievements.has_value());
  Graph graph = ReadSaveGraph(Encode(g));
  // Follows the named list to its _items and returns the node index, so equal results mean one
  // shared array and not just two equal ones.
  auto items = [&](const char* list) { return graph.Member(graph.Member(graph.root, list)->node, "_items")->node; };
  EXPECT_EQ(items("levelAchievements"), items("jumpAchievements"));
}

// A GameData graph with only the given Int32 members, in the given order.
std::vector<std::uint8_t> GameDataWith(const std::vector<std::pair<std::string, std::int32_t>>& members) {
  Graph g;
  nrbf::ClassInfo cls;
  cls.name = "GameData";
  // The library name is a foreign one on purpose: decoding must not depend on it.
  cls.library = g.AddLibrary("Some.Other.Game, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
  // Names and types are pushed in pairs, since they are matched by position.
  for (const auto& [name, value] : members) {
    cls.memberNames.push_back(name);
    cls.memberTypes.push_back(nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32));
  }
  // The class must be complete before the object is added, because the object refers to it and its
  // values are filled by the same positions below.
  g.root = g.AddObject(g.AddClass(cls));
  for (std::size_t i = 0; i < members.size(); ++i) g.Values(g.root)[i] = Value::Int32(members[i].second);
  return nrbf::WriteGraph(g);
}

TEST(SaveCodec, MatchesMembersByNameDefaultsMissingOnesAndSkipsUnknownOnes) {
  // The order differs from the record's, and an unknown member stands between two known ones.
  // Reading by position would put 99 or 5 in the wrong field.
  GameData d = Decode<GameData>(GameDataWith({{"estrellas", 5}, {"nuevoContador", 99}, {"level", 12}}));
  EXPECT_EQ(d.level, 12);
  EXPECT_EQ(d.estrellas, 5);
  EXPECT_EQ(d.maxScore, 0);
  EXPECT_EQ(d.sensibilidad, 0.0f);
  EXPECT_FALSE(d.musica);
  EXPECT_FALSE(d.ultimoLogin.has_value());
}

TEST(SaveCodec, AcceptsAnyLibraryAndAnyQualificationOfTheListType) {
  // Starts from a valid graph, so only the names differ from what the encoder writes.
  Graph g = ToGraph(fixtures::SampleCatalogue());
  g.libraries[0] = "Juego, Version=3.1.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef";
  std::string list =
      "System.Collections.Generic.List`1[[Achievement, Juego, Version=3.1.0.0, Culture=neutral, "
      "PublicKeyToken=0123456789abcdef]], mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  g.classes[ClassNamed(g, "System.Collections.Generic.List")].name = list;
  // The list's name stands in two places, on the class itself and in the member types that refer
  // to it, so both are changed together.
  for (auto& t : g.classes[ClassNamed(g, "GameAchievements")].memberTypes) t.className = list;
  ExpectSameCatalogue(Decode<GameAchievements>(nrbf::WriteGraph(g)), fixtures::SampleCatalogue());
}

TEST(SaveCodec, TypeFaultsNameTheMemberAndTheByte) {
  Graph wrongType = ToGraph(fixtures::SampleGameData());
  // The declared type and the stored value change together, so the stream agrees with itself and
  // the fault is left for the record decoder to find.
  wrongType.classes[0].memberTypes[0] = nrbf::MemberType::Primitive(nrbf::PrimitiveType::Single);
  *wrongType.Member(wrongType.root, "level") = Value::Single(3.0f);
  EXPECT_NE(ReasonOf([&] {
              (void)Decode<GameData>(nrbf::WriteGraph(wrongType));
            }).find("GameData.level should be an Int32 but is a Single (at byte "),
            std::string::npos);

  // The stream is well formed here; it is the name of the root class that does not fit the
  // requested record.
  EXPECT_NE(ReasonOf([] {
              (void)Decode<GameData>(Encode(fixtures::SampleSettings()));
            }).find("the file holds a 'GameSettings' record, not a 'GameData'"),
            std::string::npos);

  // The list has 7 entries in an array of 8, so a size of 40 would read past the array if it were
  // believed.
  Graph badSize = ToGraph(fixtures::SampleCatalogue());
  *badSize.Member(badSize.Member(badSize.root, "dieAchievements")->node, "_size") = Value::Int32(40);
  EXPECT_NE(ReasonOf([&] {
              (void)Decode<GameAchievements>(nrbf::WriteGraph(badSize));
            }).find("GameAchievements.dieAchievements._size 40 exceeds its 8 _items"),
            std::string::npos);

  // A ColorPattern where an Achievement belongs.
  Graph wrongElement = ToGraph(fixtures::SampleSettings());
  // The root class and its first member take the expected names, so decoding gets beyond the name
  // checks and meets the wrong element type.
  wrongElement.classes[0].name = "GameAchievements";
  wrongElement.classes[0].memberNames[0] = "levelAchievements";
  EXPECT_NE(ReasonOf([&] {
              (void)Decode<GameAchievements>(nrbf::WriteGraph(wrongElement));
            }).find("GameAchievements.levelAchievements should be a list of 'Achievement'"),
            std::string::npos);
}

// The same file shape is tried twice, first with one shared achievement and then with 4,000
// separate ones. Only the second multiplies the text, so the limit must count what decoding
// creates and not how many references there are.
TEST(SaveCodec, RefusesFilesThatNameOneStringFromEverywhere) {
  // One 64 KiB string shared by 4,000 achievements would decode to 500 MiB of text.
  Graph g = ToGraph(fixtures::SampleCatalogue());
  nrbf::NodeIndex big = g.AddString(std::string(65536, 'x'));
  nrbf::NodeIndex achievement = g.AddObject(ClassNamed(g, "Achievement"));
  g.Values(achievement)[0] = Value::Object(big);
  nrbf::NodeIndex items = g.AddArray(nrbf::MemberType::Class("Achievement", 0), 4000);
  // All 4,000 slots point to the one object, and its description points to the one string.
  for (auto& v : g.Values(items)) v = Value::Object(achievement);
  nrbf::NodeIndex list = g.Member(g.root, "levelAchievements")->node;
  *g.Member(list, "_items") = Value::Object(items);
  *g.Member(list, "_size") = Value::Int32(4000);
  // Every entry is one object: decoding shares it and costs one copy.
  EXPECT_EQ(Decode<GameAchievements>(nrbf::WriteGraph(g)).levelAchievements->size(), 4000u);
  // Slot 0 keeps the first achievement, so the loop starts at 1 and ends with 4,000 distinct
  // objects. The string is still stored once, which keeps the file small while the decoded text
  // grows with each object.
  for (std::uint32_t i = 1; i < 4000; ++i) {
    nrbf::NodeIndex copy = g.AddObject(g.node(achievement).type);
    g.Values(copy)[0] = Value::Object(big);
    g.Values(items)[i] = Value::Object(copy);
  }
  EXPECT_NE(ReasonOf([&] { (void)Decode<GameAchievements>(nrbf::WriteGraph(g)); }).find("expand past"),
            std::string::npos);
}

}  // namespace
}  // namespace torre
