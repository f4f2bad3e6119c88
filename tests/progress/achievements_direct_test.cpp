// The achievements file straight to and from its records: the writer's bytes are the
// general writer's; the reader takes what conforming writers emit, and whatever it
// declines the general reader decides, so Decode gives one result either way.
#include <gtest/gtest.h>

#include "expect_catalogue.h"
#include "nrbf_bytes.h"
#include "progress/nrbf/reader.h"
#include "progress/nrbf/writer.h"
#include "progress/save_achievements_reader.h"
#include "progress/save_achievements_writer.h"
#include "progress/save_decode.h"
#include "progress/save_encode.h"
#include "progress/save_schema.h"
#include "save_fixtures.h"

namespace torre {
namespace {

using testing::Bytes;

constexpr std::string_view kList = "System.Collections.Generic.List`1[[Achievement, Lib]]";

// The shape of the small file below, and the ways it may leave the usual layout.
struct Shape {
  std::int32_t secondId = 6;  // object id of the second achievement
  bool forwardText = false;   // the first entry's English text refers to one defined later
  // The primitive type of an unknown last member of the achievements, or 0 for none.
  std::uint8_t extraMember = 0;
  bool stringAsElement = false;  // the list's second slot holds a string, not an achievement
};

// An achievements file as BinaryFormatter lays it out: the root, its one list, the
// list's element array (capacity 4, two entries), then the two entries; the second
// entry's Spanish text refers back to the first's.
std::vector<std::uint8_t> SmallCatalogueFile(const Shape& shape = {}) {
  Bytes b;
  b.header().library(2);
  b.u8(5).i32(1).str("GameAchievements").i32(1).str("levelAchievements").u8(3).str(kList).i32(2).u8(9).i32(3);
  b.u8(4).i32(3).str(kList).i32(3).str("_items").str("_size").str("_version").u8(4).u8(0).u8(0);
  b.str("Achievement[]").i32(2).u8(8).u8(8).u8(9).i32(4).i32(2).i32(2);
  b.u8(7).i32(4).u8(0).i32(1).i32(4).u8(4).str("Achievement").i32(2);
  if (shape.stringAsElement) {
    b.u8(9).i32(5).u8(6).i32(40).str("no entry").u8(13).u8(2);
  } else {
    b.u8(9).i32(5).u8(9).i32(shape.secondId).u8(13).u8(2);
  }
  bool extra = shape.extraMember != 0;
  auto extraValue = [&] {
    if (shape.extraMember == 5) {
      b.str("1.5");  // a Decimal is its text
    } else {
      b.i32(7);
    }
  };
  std::int32_t members = extra ? 7 : 6;
  b.u8(5).i32(5).str("Achievement").i32(members).str("descripcionEsp").str("descripcionIng").str("progreso");
  b.str("objetivo").str("estrellas").str("completado");
  if (extra) b.str("recompensa");
  b.u8s({1, 1, 0, 0, 0, 0});
  if (extra) b.u8(0);
  b.u8s({11, 11, 8, 1});
  if (extra) b.u8(shape.extraMember);
  b.i32(2);
  b.u8(6).i32(7).str("Completa 1 nivel");
  if (shape.forwardText) {
    b.u8(9).i32(9);
  } else {
    b.u8(6).i32(8).str("Complete 1 level");
  }
  b.f32(1).f32(1).i32(1).u8(1);
  if (extra) extraValue();
  b.u8(1).i32(shape.secondId).i32(5).u8(9).i32(7).u8(6).i32(9).str("Complete 5 levels");
  b.f32(2).f32(5).i32(5).u8(0);
  if (extra) extraValue();
  return b.end();
}

// Records that exercise every rule of the layout: absent, empty and shared lists and
// entries, nulls inside a list and runs of them past 255, texts null, empty and long.
std::vector<std::pair<const char*, GameAchievements>> WriterCases() {
  std::vector<std::pair<const char*, GameAchievements>> cases;
  cases.emplace_back("the catalogue", fixtures::SampleCatalogue());
  GameAchievements partial = fixtures::SampleCatalogue(1.0f);
  partial.consDaysAchievements.reset();
  partial.dieAchievements->clear();
  (*partial.jumpAchievements)[3] = nullptr;
  cases.emplace_back("an absent list, an empty one and a null entry", partial);
  cases.emplace_back("no lists", GameAchievements{});
  GameAchievements empty;
  for (const auto& [name, field] : schema::kGameAchievements) (empty.*field).emplace();
  cases.emplace_back("nine empty lists", empty);

  GameAchievements odd;
  std::string longText;
  while (longText.size() < 200) longText += "Juega 3 días seguidos ✓ ";
  auto shared = std::make_shared<Achievement>(Achievement{std::nullopt, "", 1, 2, 3, true});
  odd.levelAchievements.emplace();
  odd.levelAchievements->push_back(shared);
  odd.levelAchievements->push_back(std::make_shared<Achievement>(Achievement{longText, longText, 0, 5, 5, false}));
  odd.levelAchievements->push_back(shared);
  odd.jumpAchievements.emplace(300);  // 260 nulls in a row, then entries, then padding to 512
  for (std::size_t i = 260; i < 300; ++i)
    (*odd.jumpAchievements)[i] = i % 7 == 0 ? shared : std::make_shared<Achievement>();
  odd.dieAchievements.emplace();
  cases.emplace_back("shared entries, odd texts, long null runs", odd);
  return cases;
}

TEST(AchievementsWriter, WritesWhatTheGeneralWriterWrites) {
  for (const auto& [name, record] : WriterCases()) {
    SCOPED_TRACE(name);
    std::vector<std::uint8_t> direct = WriteAchievementsDirect(record);
    EXPECT_EQ(direct, nrbf::WriteGraph(ToGraph(record)));
    EXPECT_EQ(Encode(record), direct);
    ExpectSameCatalogue(Decode<GameAchievements>(direct), record);
  }
}

TEST(AchievementsReader, TakesTheFilesConformingWritersMake) {
  GameAchievements partial = fixtures::SampleCatalogue(1.0f);
  partial.consDaysAchievements.reset();
  partial.dieAchievements->clear();
  (*partial.jumpAchievements)[3] = nullptr;
  for (const GameAchievements& record : {fixtures::SampleCatalogue(), partial, GameAchievements{}}) {
    std::vector<std::uint8_t> bytes = Encode(record);
    std::optional<GameAchievements> direct = ReadAchievementsDirect(bytes);
    ASSERT_TRUE(direct.has_value());
    ExpectSameCatalogue(*direct, record);
    ExpectSameCatalogue(*direct, DecodeThroughGraph<GameAchievements>(bytes));
  }

  std::optional<GameAchievements> small = ReadAchievementsDirect(SmallCatalogueFile());
  ASSERT_TRUE(small.has_value());
  const AchievementList& level = *small->levelAchievements;
  ASSERT_EQ(level.size(), 2u);
  EXPECT_EQ(*level[0], (Achievement{"Completa 1 nivel", "Complete 1 level", 1, 1, 1, true}));
  // A text named twice is read into both entries.
  EXPECT_EQ(*level[1], (Achievement{"Completa 1 nivel", "Complete 5 levels", 2, 5, 5, false}));
  EXPECT_FALSE(small->jumpAchievements.has_value());
}

TEST(AchievementsReader, WhatItDeclinesTheGeneralReaderDecides) {
  struct Case {
    const char* name;
    Shape shape;
    bool readsDirectly;
  };
  const Case cases[] = {
      {"the usual layout", {}, true},
      {"ids with a gap", {.secondId = 60}, true},
      {"an id past the file's size", {.secondId = 1'000'000}, false},
      {"a text that refers forward", {.forwardText = true}, false},
      {"an unknown member", {.extraMember = 8}, true},
      {"an unknown member of variable size", {.extraMember = 5}, false},
      {"a string where an entry belongs", {.stringAsElement = true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = SmallCatalogueFile(c.shape);
    std::optional<GameAchievements> direct = ReadAchievementsDirect(bytes);
    EXPECT_EQ(direct.has_value(), c.readsDirectly);
    std::string generalError;
    std::optional<GameAchievements> general;
    try {
      general = DecodeThroughGraph<GameAchievements>(bytes);
    } catch (const nrbf::FormatError& e) {
      generalError = e.what();
    }
    if (direct) {
      ASSERT_TRUE(general.has_value()) << generalError;
      ExpectSameCatalogue(*direct, *general);
    }
    if (general) {
      ExpectSameCatalogue(Decode<GameAchievements>(bytes), *general);
    } else {
      EXPECT_THROW(
          {
            try {
              (void)Decode<GameAchievements>(bytes);
            } catch (const nrbf::FormatError& e) {
              EXPECT_EQ(std::string(e.what()), generalError);
              throw;
            }
          },
          nrbf::FormatError);
    }
  }
  // The forward text reads as the text it names.
  GameAchievements forward = Decode<GameAchievements>(SmallCatalogueFile({.forwardText = true}));
  EXPECT_EQ((*forward.levelAchievements)[0]->descripcionIng, "Complete 5 levels");
}

TEST(AchievementsReader, DeclinesEveryCutOfAGoodFile) {
  // Each truncation is a fault: the direct reader gives nothing, and Decode the general error.
  std::vector<std::uint8_t> bytes = Encode(fixtures::SampleCatalogue());
  for (std::size_t cut = 0; cut < bytes.size(); cut += 37) {
    std::span<const std::uint8_t> head(bytes.data(), cut);
    EXPECT_FALSE(ReadAchievementsDirect(head).has_value()) << cut;
    EXPECT_THROW((void)Decode<GameAchievements>(head), nrbf::FormatError) << cut;
  }
}

}  // namespace
}  // namespace torre
