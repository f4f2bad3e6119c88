// The colour catalogue, the balls with colours of their own, and the settings file: its
// start-up check, its repair, and the object identity it keeps.
#include "themes/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/core/game_object.h"
#include "progress/nrbf/graph.h"
#include "themes/color_pattern.h"
#include "themes_fixture.h"

namespace themes_test {
namespace {

using platform::Color;
using torre::Settings;

// Exercises the colour patterns at three depths: the catalogue in memory, the check that runs when
// a Settings component is created, and direct calls to Load, Save and Repair. A file test lays a
// file down, runs one of these steps, then compares the log lines, the file read back and the
// static members usedPatterns and currentPattern. Those members last as long as the process, so
// the fixture resets them around each test, and loops that stage several files reset them on every
// pass. Patterns from a file are objects of their own: IndexOf ties them to the catalogue by
// colour, while pointer comparisons check identity.
void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_TRUE(torre::SameColor(actual, expected))
      << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ") is not (" << expected.r
      << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

TEST(ColorCatalogue, HoldsFourteenPatternsNoTwoOfWhichMatch) {
  ASSERT_EQ(Settings::patterns.size(), 14u);
  for (std::size_t i = 0; i < 14; ++i) {
    // Starting at i + 1 compares each pair once, 14 * 13 / 2 = 91 pairs, and never an entry with
    // itself.
    for (std::size_t j = i + 1; j < 14; ++j) {
      EXPECT_FALSE(torre::SamePattern(*Settings::patterns[i], *Settings::patterns[j])) << i << " and " << j;
    }
  }
  ExpectColor(torre::colorGradienteMax(*Settings::patterns[0]), {0.87f, 0.87f, 0.87f, 1});
  ExpectColor(torre::colorPlayer(*Settings::patterns[7]), torre::colorMuerte(*Settings::patterns[0]));
  // Three entries share this colour and still count as different patterns, so one colour alone
  // cannot tell which entry a pattern is.
  for (int shared : {2, 3, 5}) ExpectColor(torre::colorEje(*Settings::patterns[shared]), {1, 1, 0.5f, 1});
  ExpectColor(torre::colorPlayer(*Settings::patterns[13]), {0.9058824f, 0.9372549f, 0.772549f, 1});
}

TEST(ColorCatalogue, PatternsMatchOnTheirFourGameColoursOnly) {
  // A copy, because the catalogue entries are shared by the whole process and a change to one
  // would leak into later tests.
  torre::ColorPattern p = *Settings::patterns[4];
  p.gradienteMin = {0, 0, 0};
  p.gradienteMax = {0, 0, 0};
  EXPECT_TRUE(torre::SamePattern(p, *Settings::patterns[4]));
  p.eje[1] += 1e-4f;  // far beyond the rounding a file can bring
  EXPECT_FALSE(torre::SamePattern(p, *Settings::patterns[4]));
  // A short array reads its missing channels as 0, a long one ignores the rest.
  p.player = {0.5f};
  // Alpha is not one of the channels read as 0: it comes out as 1 here, and also below, where the
  // array holds 0.9 in fourth place.
  ExpectColor(torre::colorPlayer(p), {0.5f, 0, 0, 1});
  p.player = {0.1f, 0.2f, 0.3f, 0.9f};
  ExpectColor(torre::colorPlayer(p), {0.1f, 0.2f, 0.3f, 1});
}

class CustomColorTest : public ThemesTest {};

TEST_F(CustomColorTest, OwnColourByExactNameElseTheCurrentPatternsBall) {
  // Makes the fallback a known colour. Entry 9's ball must differ from the three own colours
  // below, since the last check tells the two kinds of case apart by that difference.
  Settings::currentPattern = Settings::patterns[9];
  const Color pattern = torre::colorPlayer(*Settings::patterns[9]);
  struct Case {
    const char* nombre;
    Color expected;
  };
  const Case cases[] = {
      {"Heart", {0.735849f, 0, 0, 1}},
      {"Planeta_Urano", {0.118948f, 0.764151f, 0.6950202f, 1}},
      {"Emoji_Enojado", {0.7254902f, 0.1921569f, 0.1333333f, 1}},
      {"heart", pattern},
      {"Sphere", pattern},
      {"", pattern},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nombre);
    ExpectColor(Settings::GetColorBolaCustomColor(c.nombre), c.expected);
    // The expected answer is derived from the colour: "Heart" expects something other than the
    // pattern's ball, so true; "heart" expects the ball itself, so false.
    EXPECT_EQ(Settings::HasCustomColor(c.nombre), c.expected != pattern);
  }
}

// ---- The start-up check of the file -----------------------------------------

class SettingsStartTest : public ThemesTest {
 protected:
  // Adding the component is enough to run the check; the tests read the log and the file straight
  // afterwards, without stepping a frame.
  void CreateComponent() { platform::GameObject::Create("Settings")->AddComponent<Settings>(); }

  // The file holds the start state: entry 0, once, and as the current pattern.
  void ExpectStartFile() {
    torre::GameSettings file = FileRecord();
    // A failed ASSERT returns from this helper only, and the calling test goes on. It is here to
    // protect the dereferences below.
    ASSERT_TRUE(file.usedPatterns.has_value());
    ASSERT_EQ(file.usedPatterns->size(), 1u);
    EXPECT_EQ(IndexOf(*file.usedPatterns->front()), 0);
    EXPECT_EQ(file.currentPattern, file.usedPatterns->front()) << "one object in the file";
  }
};

TEST_F(SettingsStartTest, FirstRunWritesTheStartStateAndSaysSo) {
  CreateComponent();
  // The whole list is compared, so an extra settings or error line, or a change of order, fails
  // the test too.
  EXPECT_EQ(SettingsLines(),
            (std::vector<std::string>{"Settings: Checkeando si existe el archivo.",
                                      "Settings: El archivo no existe, creandolo.", "Settings: Archivo creado."}));
  ExpectStartFile();
  EXPECT_TRUE(Settings::instance);
}

TEST_F(SettingsStartTest, AGoodFileIsLeftAsItIs) {
  WriteRecord(Record({0, 9, 5}));
  const std::vector<std::uint8_t> before = FileBytes();
  CreateComponent();
  EXPECT_EQ(SettingsLines(),
            (std::vector<std::string>{"Settings: Checkeando si existe el archivo.", "Settings: Archivo ya existente.",
                                      "Settings: Checkeando el archivo existente.", "Settings: No hay cambios."}));
  EXPECT_EQ(FileBytes(), before);
  // The file holds three used patterns, so a size of 1 shows that the list in memory was not
  // replaced by the file's.
  EXPECT_EQ(Settings::usedPatterns.size(), 1u) << "the check only reads; choices load the file themselves";
}

TEST_F(SettingsStartTest, AFileCutShortIsWrittenAgainWithTheStartState) {
  const std::vector<std::uint8_t> whole = torre::Encode(Record({0, 9, 5}));
  // The two iterators select the vector's range constructor, giving the first half of a valid
  // encoding, rounded down.
  WriteBytes({whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)});
  CreateComponent();
  // Exactly these five lines: unlike the unreadable files in the next test, a file cut here logs
  // no "Error: " line.
  EXPECT_EQ(SettingsLines(), (std::vector<std::string>{
                                 "Settings: Checkeando si existe el archivo.", "Settings: Archivo ya existente.",
                                 "Settings: Checkeando el archivo existente.",
                                 "Settings: Hay cambios, guardando nuevo archivo.", "Settings: Archivo guardado."}));
  ExpectStartFile();
  EXPECT_EQ(KeptAside().size(), 1u);
}

// A file that cannot be read at all would otherwise stop every later choice of colours.
TEST_F(SettingsStartTest, AnUnreadableFileIsWrittenAgainAfterItsErrorIsLogged) {
  for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{1, 2, 3}}) {
    SCOPED_TRACE(bytes.size());
    // Each pass stands for a new application run. The data directory is not renewed, so files kept
    // aside by an earlier pass are still there.
    Settings::ResetProcessState();
    logLines.clear();
    WriteBytes(bytes);
    CreateComponent();
    const std::vector<std::string> lines = SettingsLines();
    // Must stop the test on failure, because the lines below are read by index.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], "Settings: Checkeando el archivo existente.");
    EXPECT_TRUE(lines[3].starts_with("Error: game_settings.dat: ")) << lines[3];
    EXPECT_EQ(lines[4], "Settings: Hay cambios, guardando nuevo archivo.");
    EXPECT_EQ(lines[5], "Settings: Archivo guardado.");
    ExpectStartFile();
    const auto kept = KeptAside();
    // Counts the files with exactly these bytes instead of all kept files, since the second pass
    // also finds the one kept in the first.
    EXPECT_EQ(std::count(kept.begin(), kept.end(), bytes), 1) << "the player's file is kept, not written over";
  }
}

TEST_F(SettingsStartTest, AFileBeyondTheCataloguesLimitsIsRepairedAndWrittenAgain) {
  // Entry 9 chosen twice, then sixteen more entries of which some repeat: what no cycle
  // of this game writes.
  torre::GameSettings broken = Record({9, 1, 9, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 1, 0});
  broken.usedPatterns->push_back(nullptr);
  broken.usedPatterns->push_back(CopyOf(6));
  // The same object as the list's last entry, not an equal copy, so that the identity check at the
  // end means something.
  broken.currentPattern = broken.usedPatterns->back();
  WriteRecord(broken);
  CreateComponent();
  const std::vector<std::string> lines = SettingsLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], "Settings: Hay cambios, guardando nuevo archivo.");
  torre::GameSettings file = FileRecord();
  // Eighteen entries went in. The null goes, and so do the earlier copies of 9, 1 and 6, which
  // leaves 18 - 1 - 3 = 14, the catalogue's size.
  std::vector<int> used;
  for (const auto& p : *file.usedPatterns) used.push_back(IndexOf(*p));
  // Of repeats the most recent stays; the current pattern keeps its place and identity.
  EXPECT_EQ(used, (std::vector<int>{9, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 1, 0, 6}));
  EXPECT_EQ(file.currentPattern, file.usedPatterns->back());
}

// A colour that is not a number (only a hand-edited file holds one) leaves its pattern
// out, at start-up and when a choice loads the file; the current pattern is then the
// last used one, or entry 0, and the file is written good again.
TEST_F(SettingsStartTest, APatternWithAColourThatIsNotANumberIsLeftOut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::size_t damaged;  // which used pattern (2: the current one, the last)
    // A pointer to member, so one table can damage the ball, axis or gradient array. The gradient
    // matters here although SamePattern ignores it.
    std::vector<float> torre::ColorPattern::*colour;
    float value;
    std::vector<int> used;  // what stays
    int current;
  };
  // With {0, 9, 5}, damage at 0 leaves {9, 5} and the current pattern 5 untouched; damage at 2
  // removes the current pattern itself, so 9, now last, takes over.
  const Case cases[] = {
      {"an older ball colour NaN", 0, &torre::ColorPattern::player, nan, {9, 5}, 5},
      {"the current axis colour infinite", 2, &torre::ColorPattern::eje, inf, {0, 9}, 9},
      {"the current gradient NaN", 2, &torre::ColorPattern::gradienteMax, nan, {0, 9}, 9},
  };
  for (bool atStartUp : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (atStartUp ? " at start-up" : " on loading"));
      Settings::ResetProcessState();
      logLines.clear();
      // The current pattern is the same object as entry 2, so damaging that entry damages both
      // references. One bad channel is enough.
      torre::GameSettings broken = Record({0, 9, 5});
      ((*broken.usedPatterns)[c.damaged].get()->*c.colour)[1] = c.value;
      WriteRecord(broken);
      if (atStartUp) CreateComponent();
      // Runs in both modes. After a start-up it reads the file already repaired, so the message is
      // still counted once; without one, it has to leave the pattern out itself.
      Settings::Load();
      std::vector<int> used;
      for (const auto& p : Settings::usedPatterns) used.push_back(IndexOf(*p));
      EXPECT_EQ(used, c.used);
      ASSERT_TRUE(Settings::currentPattern);
      EXPECT_EQ(IndexOf(*Settings::currentPattern), c.current);
      EXPECT_EQ(Settings::currentPattern, Settings::usedPatterns.back());
      const std::vector<std::string> told = SettingsLines();
      EXPECT_EQ(std::count(told.begin(), told.end(),
                           "Settings: game_settings.dat holds a colour that is not a number; its pattern is left out"),
                1);
      if (atStartUp) {
        EXPECT_EQ(FileRecord().usedPatterns->size(), c.used.size()) << "written good again";
      }
    }
  }
}

// ---- Load and Save ------------------------------------------------------------

TEST_F(ThemesTest, TheCurrentPatternIsTheLastUsedOneInTheFileAndAfterLoading) {
  WriteRecord(Record({0, 9, 5}));
  Settings::Load();
  ASSERT_EQ(Settings::usedPatterns.size(), 3u);
  EXPECT_EQ(Settings::currentPattern, Settings::usedPatterns.back());
  EXPECT_EQ(IndexOf(*Settings::currentPattern), 5);

  Settings::Save();
  // In the file: the second member refers to the list's last entry, written once.
  torre::nrbf::Graph graph = torre::ReadSaveGraph(FileBytes());
  const torre::nrbf::Value* current = graph.Member(graph.root, "currentPattern");
  // The list is stored as an object of its own whose entries sit in an inner array, hence the two
  // lookups.
  const torre::nrbf::Value* items = graph.Member(graph.Member(graph.root, "usedPatterns")->node, "_items");
  ASSERT_TRUE(current && items);
  EXPECT_EQ(current->node, graph.Values(items->node)[2].node);

  // Forgets the state in memory, so the shared identity checked next can only come from the file.
  Settings::ResetProcessState();
  Settings::Load();
  EXPECT_EQ(Settings::currentPattern, Settings::usedPatterns.back());
}

TEST_F(ThemesTest, LoadOfAnUnreadableFileKeepsItAsideAndTheStateInMemory) {
  // Two entries with the second one current: a state that a reset or a load of the start state
  // would not produce by chance.
  Settings::usedPatterns = {Settings::patterns[0], Settings::patterns[3]};
  Settings::currentPattern = Settings::patterns[3];
  WriteBytes({0, 1, 0, 0, 0});
  EXPECT_NO_THROW(Settings::Load());
  EXPECT_EQ(KeptAside(), (std::vector<std::vector<std::uint8_t>>{{0, 1, 0, 0, 0}}));
  // The unreadable file has left its place, so the bytes found above were moved aside and not just
  // copied.
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(Settings::usedPatterns.size(), 2u);
  EXPECT_EQ(Settings::currentPattern, Settings::patterns[3]);
  // A missing file changes nothing either, and is no failure.
  std::filesystem::remove(File());
  EXPECT_NO_THROW(Settings::Load());
  EXPECT_EQ(Settings::currentPattern, Settings::patterns[3]);
}

TEST_F(ThemesTest, RepairGivesARecordWithNoCurrentPatternOne) {
  torre::GameSettings record = Record({4, 8});
  record.currentPattern = nullptr;
  // True means the record was changed. Here {4, 8} without a current pattern gets the last one, 8.
  EXPECT_TRUE(Settings::Repair(record));
  EXPECT_EQ(record.currentPattern, record.usedPatterns->back());

  torre::GameSettings empty;
  EXPECT_TRUE(Settings::Repair(empty));
  EXPECT_TRUE(empty.usedPatterns.has_value());
  // With nothing used, the current pattern is the catalogue's own object, not a copy.
  EXPECT_EQ(empty.currentPattern, Settings::patterns[0]);

  torre::GameSettings good = Record({0, 4, 8});
  // The entries are distinct, within the limit, and the current pattern is the last one, so
  // nothing changes.
  EXPECT_FALSE(Settings::Repair(good));

  // Past the catalogue's size (only with patterns from elsewhere) the oldest go.
  torre::GameSettings foreign = Record({0, 1, 2});
  auto stranger = CopyOf(0);
  stranger->player = {0.3f, 0.3f, 0.3f};
  foreign.usedPatterns->push_back(stranger);
  // Adds entries 3 to 13, eleven of them: 3 + 1 + 11 = 15, one more than the catalogue holds.
  // Dropping entry 0 moves the stranger from position 3 to 2.
  for (std::size_t i = 3; i < 14; ++i) foreign.usedPatterns->push_back(CopyOf(i));
  EXPECT_TRUE(Settings::Repair(foreign));
  ASSERT_EQ(foreign.usedPatterns->size(), 14u);
  EXPECT_EQ(IndexOf(*foreign.usedPatterns->front()), 1) << "entry 0, the oldest, went";
  EXPECT_EQ(foreign.usedPatterns->at(2), stranger);
}

}  // namespace
}  // namespace themes_test
