/*
 * Tests the ring data the game loads and the parser's refusal of bad input. RingFile builds JSON
 * text that repeats one ring through all three sets, so a case can spoil a single arc list or a
 * single count and leave the rest valid. That text goes straight to ParseRingSet, while the other
 * tests read the loaded set through torre::Rings().
 */
#include "scenes/ring_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scenes/game_templates.h"

namespace {

// A file with `rings` copies of one ring in each set, and the ring given.
std::string RingFile(const std::string& ring, int facil = 11, int medio = 17, int dificil = 27) {
  auto set = [&](const char* name, int count) {
    std::string text = std::string("\"") + name + "\": [";
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + ring;
    return text + "]";
  };
  return "{" + set("plataformas_facil", facil) + "," + set("plataformas_medio", medio) + "," +
         set("plataformas_dificil", dificil) + "}";
}

// Spans 60 + 240 + 60 make the full 360 and one arc is a gap, so a refusal of a file built from
// this ring comes from something else, such as the count.
const std::string kGood = R"({"name": "r", "arcs": [["gap", 60], ["safe", 240], ["deadly", 60]]})";

}  // namespace

TEST(RingData, TheShippedRingsLoad) {
  const torre::RingSet& rings = torre::Rings();
  EXPECT_GE(rings.facil.size(), 11u);
  EXPECT_GE(rings.medio.size(), 17u);
  EXPECT_GE(rings.dificil.size(), 27u);
}

TEST(RingData, MistakesAreRefusedWithTheReason) {
  struct Case {
    std::string file;
    std::string says;
  };
  // Each file has one mistake: -60 + 420 still totals 360, so only the negative span is wrong.
  const Case cases[] = {
      {RingFile(R"({"name": "a", "arcs": [["gap", 60], ["safe", 200]]})"), "add up to"},
      {RingFile(R"({"name": "b", "arcs": [["safe", 360]]})"), "has no gap"},
      {RingFile(R"({"name": "c", "arcs": [["hole", 60], ["safe", 300]]})"), "unknown arc kind 'hole'"},
      {RingFile(R"({"name": "d", "arcs": [["gap", -60], ["safe", 420]]})"), "an arc of"},
      {RingFile(
           R"({"name": "e", "arcs": [["gap", 60], ["safe", 300]], "moving": {"arc": 1, "swing": 5, "period": 1}})"),
       "must name a deadly arc"},
      {RingFile(kGood, 10), "'plataformas_facil' has 10 rings"},
      {"{\"plataformas_facil\": [", "rings.json"},
  };
  for (const Case& c : cases) {
    try {
      (void)torre::ParseRingSet(c.file, "rings.json");
      // Not fatal, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const torre::RingDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      // Searching backwards from position 0 can match only there, making this a starts-with test.
      EXPECT_EQ(std::string(e.what()).rfind("rings.json: ", 0), 0u) << "names the file first";
    }
  }
  EXPECT_NO_THROW((void)torre::ParseRingSet(RingFile(kGood), "rings.json"));
}

// The first levels teach: the easy rings they draw (indices 0 to 9) have at most one
// deadly arc and a gap of at least 45 degrees; only the last easy ring has two.
TEST(RingData, TheEasyRingsTeach) {
  const torre::RingSet& rings = torre::Rings();
  // Adding to i avoids the unsigned wrap that size() - 1 would give on an empty set.
  for (std::size_t i = 0; i + 1 < rings.facil.size(); ++i) {
    int deadly = 0;
    float widestGap = 0;
    for (const torre::RingArc& arc : rings.facil[i].arcs) {
      deadly += arc.kind == torre::ArcKind::Deadly;
      if (arc.kind == torre::ArcKind::Gap) widestGap = std::max(widestGap, arc.span);
    }
    EXPECT_LE(deadly, 1) << rings.facil[i].name;
    EXPECT_GE(widestGap, 45) << rings.facil[i].name;
  }
}
