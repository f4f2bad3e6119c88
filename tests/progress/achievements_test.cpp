// The achievement catalogue: its first-run file, the start-up merge of a stored file
// into it, and the check that advances, completes and pays the entries.
#include "progress/achievements.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <numeric>

#include "expect_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/temp_dir.h"
#include "progress/achievements_manager.h"
#include "progress/data.h"
#include "progress/nrbf/writer.h"
#include "progress/save_encode.h"
#include "progress/save_file.h"
#include "save_fixtures.h"

namespace torre {
namespace {

// The catalogue and the player data live in process-wide statics, so a test starts by resetting
// both and works in a temporary directory of its own. The log is captured too, since many tests
// read the component's log lines to tell which path it took.
class AchievementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory is switched before anything reads or writes a file, and the preferences are
    // closed next to the switch, here and again in TearDown.
    platform::DataDirectory::Set(dir_.path());
    platform::PlayerPrefs::Close();
    platform::Debug::SetForceEnabled(true);
    platform::Debug::SetEchoToStderr(false);
    // The listener captures `this`, so TearDown has to remove it before the fixture is destroyed.
    // It keeps the message text and drops the other two arguments.
    listener_ = platform::Debug::AddListener(
        [this](const std::string& message, const std::string&, platform::LogType) { lines_.push_back(message); });
    Data::ResetProcessState();
    Achievements::ResetProcessState();
  }

  void TearDown() override {
    // The engine goes first, while the log listener and the test's directory are still in place
    // for whatever its components do when destroyed.
    engine_.reset();
    platform::Debug::RemoveListener(listener_);
    platform::Debug::SetForceEnabled(false);
    platform::PlayerPrefs::Close();
    platform::DataDirectory::Set({});
  }

  // A new run of the application: the fresh catalogue, then the component is created.
  void Launch() {
    // The old log lines are dropped before the component is created, so a test sees this launch
    // alone. Creating the component runs the whole start-up, and callers check the outcome without
    // running a frame. The stored file and the Data counters are not touched, so they carry over
    // from one launch to the next.
    Achievements::ResetProcessState();
    lines_.clear();
    platform::GameObject::Create("Achievements")->AddComponent<Achievements>();
  }

  // Writes `record` as the stored file, under another library name than ours, so a
  // rewrite of the file shows in its bytes. Returns the bytes.
  std::vector<std::uint8_t> Store(const GameAchievements& record) const {
    nrbf::Graph g = ToGraph(record);
    // Every library entry is renamed, so even a rewrite with identical achievement values gives
    // different bytes.
    for (auto& library : g.libraries) library = "OlderBuild, Version=1.2.0.0, Culture=neutral, PublicKeyToken=null";
    std::vector<std::uint8_t> bytes = nrbf::WriteGraph(g);
    platform::AtomicWriteFile(File(), bytes);
    return bytes;
  }

  // The name is spelled out here while Stored() goes through kFileName; both have to lead to the
  // same file.
  [[nodiscard]] std::filesystem::path File() const { return dir_.path() / "game_achievements.dat"; }
  [[nodiscard]] std::vector<std::uint8_t> FileBytes() const { return platform::ReadFileBytes(File(), 1 << 20); }
  // The result is dereferenced unchecked, so call this only when a file that decodes is in place.
  [[nodiscard]] static GameAchievements Stored() { return *ReadSaveFile<GameAchievements>(Achievements::kFileName); }

  // The nine lists in memory, as a record.
  [[nodiscard]] static GameAchievements InMemory() {
    GameAchievements g;
    // Copying a list copies its pointers, so the record shares its entries with the live
    // catalogue. A later check that changes an entry also changes it in a record taken earlier.
    for (const auto& list : Achievements::kLists) g.*list.member = *list.entries;
    return g;
  }

  // A scene's achievement check.
  static AchievementsManager& Check() {
    // A new manager is created per call, so `completados` holds what this one check completed and
    // not what an earlier one did. The engine owns the object; the reference must not outlive it.
    auto* manager = platform::GameObject::Create("AchievementsManager")->AddComponent<AchievementsManager>();
    manager->ComprobarLogros();
    return *manager;
  }

  [[nodiscard]] std::vector<std::string> Lines(std::string_view prefix) const {
    // Matches keep the order in which they were logged. An empty prefix matches every line.
    std::vector<std::string> out;
    for (const auto& l : lines_) {
      if (l.starts_with(prefix)) out.push_back(l);
    }
    return out;
  }

  // Declared first and so destroyed last, after the engine and the captured lines.
  testing::TempDir dir_;
  std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>();
  std::vector<std::string> lines_;
  int listener_ = 0;
};

TEST_F(AchievementsTest, FirstRunWritesTheWholeCatalogueFresh) {
  Launch();
  // The prefix also matches the "Achievements/<list>" lines of the merge, so this equality shows
  // as well that a first run merges nothing.
  EXPECT_EQ(Lines("Achievements"), (std::vector<std::string>{
                                       "Achievements: Checkeando si existe el archivo.",
                                       "Achievements: El archivo no existe, creandolo.",
                                       "Achievements: Archivo creado.",
                                   }));
  const GameAchievements stored = Stored();
  // Texts, targets and rewards against the catalogue as the interop program also builds it.
  ExpectSameCatalogue(stored, fixtures::SampleCatalogue(0));
  // Sums are kept per list, in kLists order, so a changed reward points to its list and not just
  // to a wrong total.
  std::vector<int> rewards;
  std::size_t entries = 0;
  for (const auto& list : Achievements::kLists) {
    const AchievementList& l = *(stored.*list.member);
    entries += l.size();
    rewards.push_back(
        std::accumulate(l.begin(), l.end(), 0, [](int sum, const auto& a) { return sum + a->estrellas; }));
    for (const auto& a : l) {
      EXPECT_EQ(a->progreso, 0.0f);
      EXPECT_FALSE(a->completado);
    }
  }
  // The same 98 comes back as `totalLogros` in the checks below; adding or removing a catalogue
  // entry changes both.
  EXPECT_EQ(entries, 98u);
  EXPECT_EQ(rewards, (std::vector<int>{766, 1435, 1595, 370, 165, 600, 1435, 535, 920}));
  // 766 + 1435 + 1595 + 370 + 165 + 600 + 1435 + 535 + 920 = 7821.
  EXPECT_EQ(std::accumulate(rewards.begin(), rewards.end(), 0), 7821);
  // One singular and one plural text, one in each language, read from the live lists rather than
  // from the file.
  EXPECT_EQ(*Achievements::levelAchievements[0]->descripcionIng, "Complete 1 level");
  EXPECT_EQ(*Achievements::levelAchievements[1]->descripcionEsp, "Completa 5 niveles");
}

TEST_F(AchievementsTest, ALaterComponentDestroysItsObjectButStillMergesTheFile) {
  auto& scenes = platform::SceneManager::Get();
  // The scene's builder creates the component, so loading the scene twice makes a second one while
  // the first, being persistent, lives on.
  scenes.Register("Game", 1, [] { platform::GameObject::Create("Achievements")->AddComponent<Achievements>(); });
  scenes.LoadNow("Game");
  Achievements* first = Achievements::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject()->persistent());
  // Cleared between the loads, so the count of merge lines below belongs to the second component
  // alone.
  lines_.clear();
  scenes.LoadNow("Game");
  // A frame runs before the count, so that a destruction which was only requested has taken
  // effect.
  engine_->Frame(0.02f);
  EXPECT_EQ(Achievements::instance.get(), first);
  std::size_t components = 0;
  for (auto* root : engine_->roots()) components += root->GetComponents<Achievements>().size();
  EXPECT_EQ(components, 1u);
  // An unchanged list logs a single line, so nine lines are one for each list. The first load
  // logged none of them, as it created the file.
  EXPECT_EQ(Lines("Achievements/").size(), 9u) << "the second one merged the file again";
}

// ---- The start-up merge --------------------------------------------------------------

// What the merge says of each list, in list order: '=' no change, '~' changed, '?' missing,
// '!' changed up to a missing entry.
struct MergeCase {
  // Also becomes the test's name through TestName, so two cases must still differ once spaces and
  // punctuation are removed.
  const char* name;
  std::function<void(GameAchievements&)> edit;  // on a stored file that matches the catalogue
  // Needs one character per list, since the test indexes it by position in kLists. "~========"
  // says that list 0, the level list, changed and the other eight did not.
  std::string says;
  // The lists in memory after the merge, against the stored file.
  std::function<void(const GameAchievements& stored, const GameAchievements& merged)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const MergeCase& c, std::ostream* os) {
  *os << c.name;
}

// Neither overload checks that the list is present, that the index is in range or that the entry
// is non-null. A case that makes a gap therefore assigns to the pointer slot itself.
Achievement& At(std::optional<AchievementList>& list, std::size_t i) {
  return *(*list)[i];
}
const Achievement& At(const std::optional<AchievementList>& list, std::size_t i) {
  return *(*list)[i];
}

class Merge : public AchievementsTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(Merge, EachListIsKeptMergedOrCreatedAndTheFileRewrittenOnlyOnAChange) {
  const MergeCase& c = GetParam();
  Launch();  // the file of a first run, then the player's progress in it
  GameAchievements stored = fixtures::SampleCatalogue(0.5f);
  // The edit runs before the bytes are taken, so `bytes` is exactly what the second launch finds
  // on disk.
  c.edit(stored);
  const std::vector<std::uint8_t> bytes = Store(stored);
  Launch();

  std::vector<std::string> expected = {
      "Achievements: Checkeando si existe el archivo.",
      "Achievements: Archivo ya existente.",
      "Achievements: Checkeando el archivo existente.",
      "Achievements: Datos del archivo existente guardados, comprobando si hay cambios.",
  };
  // Builds the expected log from the case string. '!' passes through two branches and gives three
  // lines, so "!========" expects 4 opening lines, 3 for the level list and 8 for the rest, 15 in
  // all.
  for (std::size_t l = 0; l < Achievements::kLists.size(); ++l) {
    const std::string prefix = "Achievements/" + std::string(Achievements::kLists[l].name) + ": ";
    const char says = c.says[l];
    if (says == '=') expected.push_back(prefix + "No hay cambios.");
    if (says == '~' || says == '!')
      expected.push_back(prefix + "Hay cambios, guardando los actuales y agregando nuevos.");
    if (says == '?' || says == '!') {
      expected.push_back(prefix + "Variable inexistente, creandola.");
      expected.push_back(prefix + "Variable creada.");
    }
  }
  EXPECT_EQ(Lines("Achievements"), expected);

  const GameAchievements merged = InMemory();
  for (std::size_t l = 0; l < Achievements::kLists.size(); ++l) {
    const auto member = Achievements::kLists[l].member;
    // Changed and recreated lists are left to the case's own `check`, because what survives in
    // them differs from case to case.
    if (c.says[l] != '=') continue;
    // An unchanged list keeps the player's progress and completions as stored.
    ASSERT_EQ((merged.*member)->size(), (stored.*member)->size());
    // Compares the entries themselves; comparing the lists would compare pointers, which differ
    // between a decoded file and the live catalogue.
    for (std::size_t i = 0; i < (stored.*member)->size(); ++i)
      EXPECT_EQ(*(*(merged.*member))[i], *(*(stored.*member))[i]);
  }
  c.check(stored, merged);

  // One changed or missing list is enough to have the whole file written again. The foreign
  // library name from Store makes that visible in the bytes.
  if (c.says == "=========") {
    EXPECT_EQ(FileBytes(), bytes) << "nothing changed, so the file stays as it was";
  } else {
    EXPECT_NE(FileBytes(), bytes) << "the merged catalogue is written";
    ExpectSameCatalogue(Stored(), merged);
  }
}

// Entry i of list `l` is fresh: catalogue texts, no progress, not completed.
void ExpectFresh(const GameAchievements& merged, std::size_t l, std::size_t i) {
  // Reads the member pointer out of kLists, so `l` is the same index as in a case's `says` string.
  const Achievement& a = *(*(merged.*Achievements::kLists[l].member))[i];
  EXPECT_EQ(a, *CatalogueList(l)[i]) << "list " << l << " entry " << i;
}

// Entry i took the stored progress, and the completion where the progress reaches the target.
void ExpectMerged(const GameAchievements& stored, const GameAchievements& merged, std::size_t l, std::size_t i) {
  const auto member = Achievements::kLists[l].member;
  const Achievement& s = *(*(stored.*member))[i];
  const Achievement& m = *(*(merged.*member))[i];
  // Expects the progress to come over unchanged, so this helper does not fit a completed entry
  // whose stored progress lies above a lowered target: there the merge cuts 6 down to 5.
  EXPECT_EQ(m.progreso, s.progreso) << "list " << l << " entry " << i;
  // A stored completion survives only while the progress still reaches the catalogue's target: 10
  // against a target of 12 gives false, although the file said completed.
  EXPECT_EQ(m.completado, s.completado && m.objetivo <= s.progreso) << "list " << l << " entry " << i;
  EXPECT_EQ(m.objetivo, CatalogueList(l)[i]->objetivo);
}

const MergeCase kMergeCases[] = {
    {"identical", [](GameAchievements&) {}, "=========", [](const GameAchievements&, const GameAchievements&) {}},
    {"level list of 17, an older catalogue without the last entry",
     [](GameAchievements& g) { g.levelAchievements->pop_back(); }, "~========",
     [](const GameAchievements& stored, const GameAchievements& merged) {
       // The size is asserted first, because the lines after it index up to entry 17.
       ASSERT_EQ(merged.levelAchievements->size(), 18u);
       for (std::size_t i = 0; i < 17; ++i) ExpectMerged(stored, merged, 0, i);
       // Without a completed entry in the stored file, the completion half of ExpectMerged would
       // hold without testing anything.
       EXPECT_TRUE(At(stored.levelAchievements, 2).completado) << "the case has completions";
       ExpectFresh(merged, 0, 17);
     }},
    {"target raised from 10 to 12 after the entry was completed",
     [](GameAchievements& g) {
       // Entry 3 of list 3, hence the '~' at index 3 of the string. The stored target of 10
       // differs from the catalogue's 12, and that alone marks the list as changed.
       Achievement& a = At(g.consecutivePlatformsAchievements, 3);
       a.objetivo = 10;
       a.progreso = 10;
       a.completado = true;
     },
     "===~=====",
     [](const GameAchievements&, const GameAchievements& merged) {
       const Achievement& a = *(*merged.consecutivePlatformsAchievements)[3];
       EXPECT_EQ(a.objetivo, 12.0f);
       // The progress stays at 10 and only the completion is withdrawn, so the player continues
       // from 10 towards 12.
       EXPECT_EQ(a.progreso, 10.0f);
       EXPECT_FALSE(a.completado);
     }},
    {"target lowered from 6 to 5 after the entry was completed",
     [](GameAchievements& g) {
       // The catalogue's target for this entry is 5. The stored 6 of 6 still reaches it, so the
       // completion stands while the progress is cut to 5.
       Achievement& a = At(g.levelAchievements, 1);
       a.objetivo = 6;
       a.progreso = 6;
       a.completado = true;
     },
     "~========",
     [](const GameAchievements&, const GameAchievements& merged) {
       const Achievement& a = *(*merged.levelAchievements)[1];
       EXPECT_TRUE(a.completado);
       EXPECT_EQ(a.progreso, 5.0f) << "a completed entry never shows more than its target";
     }},
    {"file without consDaysAchievements", [](GameAchievements& g) { g.consDaysAchievements.reset(); }, "========?",
     [](const GameAchievements&, const GameAchievements& merged) {
       // An absent list is created whole, and its log has no "Hay cambios" line: '?' and not '!'.
       for (std::size_t i = 0; i < 8; ++i) ExpectFresh(merged, 8, i);
     }},
    {"level list of 19, from a catalogue that has shrunk since",
     [](GameAchievements& g) {
       // A completed nineteenth entry, at index 18, where the catalogue ends at 17.
       g.levelAchievements->push_back(
           std::make_shared<Achievement>(Achievement{"Completa 90 niveles", "Complete 90 levels", 90, 90, 90, true}));
     },
     "~========",
     [](const GameAchievements& stored, const GameAchievements& merged) {
       ASSERT_EQ(merged.levelAchievements->size(), 18u) << "the stored entry past the catalogue is dropped";
       for (std::size_t i = 0; i < 18; ++i) ExpectMerged(stored, merged, 0, i);
     }},
    {"an entry missing from a full-length list", [](GameAchievements& g) { (*g.jumpAchievements)[5] = nullptr; },
     "=?=======",
     [](const GameAchievements&, const GameAchievements& merged) {
       // A gap in a list of the right length costs the whole list: entries 0 to 4 come out fresh
       // too, though the file held them. Compare the next case, where the entries before the gap
       // are kept.
       for (std::size_t i = 0; i < 15; ++i) ExpectFresh(merged, 1, i);
     }},
    {"an entry missing from a changed list",
     [](GameAchievements& g) {
       // Shortening the list first makes it count as changed, so it is merged entry by entry until
       // the gap at index 10 stops the merge.
       g.levelAchievements->pop_back();
       (*g.levelAchievements)[10] = nullptr;
     },
     "!========",
     [](const GameAchievements& stored, const GameAchievements& merged) {
       for (std::size_t i = 0; i < 10; ++i) ExpectMerged(stored, merged, 0, i);
       // Entries 11 to 16 are in the file but lie behind the gap, so they start fresh like the
       // missing ones.
       for (std::size_t i = 10; i < 18; ++i) ExpectFresh(merged, 0, i);
     }},
};

// "level list of 17" → LevelListOf17
std::string TestName(const ::testing::TestParamInfo<MergeCase>& info) {
  std::string out;
  // GoogleTest accepts only letters, digits and underscores in a parameter name. Separators are
  // dropped and the next character is capitalised; several in a row, as in ", ", act as one.
  bool wordStart = true;
  for (const char ch : std::string_view(info.param.name)) {
    // The cast matters: passing a negative char to the cctype functions is undefined.
    if (!std::isalnum(static_cast<unsigned char>(ch))) {
      wordStart = true;
      continue;
    }
    out += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
    wordStart = false;
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(StoredFiles, Merge, ::testing::ValuesIn(kMergeCases), TestName);

TEST_F(AchievementsTest, AFileThatDoesNotDecodeLeavesTheCatalogueAsBuiltUntilTheNextCheckReplacesIt) {
  const std::vector<std::uint8_t> garbage = {0x00, 0x01, 0x02, 0x03, 0x04};
  platform::AtomicWriteFile(File(), garbage);
  Launch();
  // The empty prefix takes in the "Error:" line as well, which the usual "Achievements" prefix
  // would miss.
  const std::vector<std::string> lines = Lines("");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[2], "Achievements: Checkeando el archivo existente.");
  EXPECT_TRUE(lines[3].starts_with("Error: game_achievements.dat")) << lines[3];
  EXPECT_EQ(lines.size(), 4u) << "no merge and no save";
  ExpectSameCatalogue(InMemory(), fixtures::SampleCatalogue(0));
  // Start-up leaves the unreadable file in place; it is the check below that writes over it.
  EXPECT_EQ(FileBytes(), garbage);

  // The check meets the same unreadable file, works on the catalogue in memory and saves that, so
  // the file decodes afterwards.
  AchievementsManager& check = Check();
  EXPECT_EQ(check.totalLogros, 98);
  ExpectSameCatalogue(Stored(), InMemory());
}

// ---- The check ---------------------------------------------------------------------------

TEST_F(AchievementsTest, ACounterPastTwoTargetsCompletesPaysAndQueuesBothInOrder) {
  Launch();
  // 260 is past the first two jump targets, the second being 250, and short of the third.
  Data::saltosHechos = 260;
  Data::estrellas = 7;
  AchievementsManager& check = Check();

  ASSERT_EQ(check.completados.size(), 2u);
  // Compares pointers: the queue holds the live catalogue entries, not copies read from the file.
  EXPECT_EQ(check.completados[0], Achievements::jumpAchievements[0]) << "the catalogue's own entries, in order";
  EXPECT_EQ(check.completados[1], Achievements::jumpAchievements[1]);
  // The stars already held are added to: 7 + 5 + 10 = 22, the value the data file must show below.
  EXPECT_EQ(Data::estrellas, 7 + 5 + 10);
  EXPECT_EQ(check.logrosCompletados, 2);
  EXPECT_EQ(check.totalLogros, 98);
  // Both files hold the result before anything is shown.
  EXPECT_EQ(ReadSaveFile<GameData>(Data::kFileName)->estrellas, 22);
  const GameAchievements stored = Stored();
  // A completed entry stops at its target, 250, although the counter is at 260. The open third
  // entry takes the counter as it is.
  EXPECT_EQ(At(stored.jumpAchievements, 1), (Achievement{"Salta 250 veces", "Jump 250 times", 250, 250, 10, true}));
  EXPECT_EQ((*stored.jumpAchievements)[2]->progreso, 260.0f);
  EXPECT_FALSE((*stored.jumpAchievements)[2]->completado);
}

TEST_F(AchievementsTest, EarlierCompletionsCountAgainWithoutPayAndProgressFollowsItsCounterDown) {
  Launch();
  // `level` is the level being played, so 6 means 5 completed, which reaches the targets 1 and 5.
  // The streak of 4 passes the first day target of 3, making three completions worth 11 stars
  // together.
  Data::level = 6;  // five levels completed: two entries
  Data::diasJugadosSeguidos = 4;
  AchievementsManager& first = Check();
  ASSERT_EQ(first.completados.size(), 3u);
  EXPECT_EQ(Data::estrellas, 1 + 5 + 5);

  // The next scene: the streak broke.
  Data::diasJugadosSeguidos = 0;
  // The first check has already written the data file, so the broken streak is saved too; memory
  // and file then agree on 0 when the next check runs.
  Data::Save();
  AchievementsManager& next = Check();
  // `completados` lists new completions only, while `logrosCompletados` counts the old ones as
  // well.
  EXPECT_TRUE(next.completados.empty());
  EXPECT_EQ(next.logrosCompletados, 3);
  EXPECT_EQ(Data::estrellas, 11);
  EXPECT_EQ(Achievements::consDaysAchievements[0]->progreso, 3.0f) << "a completed entry keeps its progress";
  EXPECT_EQ(Achievements::consDaysAchievements[1]->progreso, 0.0f) << "an open entry follows the counter down";
}

TEST_F(AchievementsTest, AnEntryWhoseTargetWasRaisedCompletesAgainAtTheNewTargetAndPaysAgain) {
  Launch();
  GameAchievements stored = fixtures::SampleCatalogue(0);
  Achievement& old = At(stored.consecutivePlatformsAchievements, 3);
  // Completed at 10 of 10 by the stored file, where the catalogue now asks for 12.
  old = Achievement{"Esquiva 12 obstáculos seguidos", "Dodge 12 consecutive obstacles", 10, 10, 35, true};
  Store(stored);
  Launch();
  EXPECT_EQ(Achievements::consecutivePlatformsAchievements[3]->progreso, 10.0f);
  EXPECT_FALSE(Achievements::consecutivePlatformsAchievements[3]->completado) << "not at its new target";
  Data::maxPlataformasPasadasSeguidas = 11;
  EXPECT_EQ(Check().completados.size(), 3u) << "the three entries below";
  EXPECT_FALSE(Achievements::consecutivePlatformsAchievements[3]->completado);
  // Taken after the three lower entries were paid, so the difference below is the reward of the
  // fourth alone.
  const int stars = Data::estrellas;

  Data::maxPlataformasPasadasSeguidas = 12;
  Data::Save();
  AchievementsManager& later = Check();
  ASSERT_EQ(later.completados.size(), 1u);
  // The three entries completed by the check at 11 are not queued again; at 12 the one reopened by
  // the merge is.
  EXPECT_EQ(later.completados[0], Achievements::consecutivePlatformsAchievements[3]);
  EXPECT_EQ(Data::estrellas, stars + 35);
}

TEST_F(AchievementsTest, TheCheckKeepsAListTheFileLacksOrHasAGapIn) {
  Launch();
  // Stored after the launch, so start-up never sees the damage and the check alone has to cope
  // with it.
  GameAchievements broken = fixtures::SampleCatalogue(0);
  broken.jumpAchievements.reset();
  (*broken.dieAchievements)[2] = nullptr;
  Store(broken);
  // Each counter reaches the first target of its list and not the second, so a lost list or a gap
  // would show as a missing completion.
  Data::saltosHechos = 100;
  Data::vecesMuerto = 10;
  AchievementsManager& check = Check();
  EXPECT_EQ(check.totalLogros, 98);
  ASSERT_EQ(check.completados.size(), 2u);
  EXPECT_EQ(check.completados[0], Achievements::jumpAchievements[0]);
  EXPECT_EQ(check.completados[1], Achievements::dieAchievements[0]);
  ExpectSameCatalogue(Stored(), InMemory());
}

// A progress or a target that is not a number, read at start-up or by a run's check: the
// entry is repaired (a progress to 0 or to a completed entry's target, a target to the
// catalogue's), the file written good again, and nothing is paid for it.
TEST_F(AchievementsTest, AProgressOrTargetThatIsNotANumberIsRepairedAndPaysNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Achievement open = *CatalogueList(1)[1];  // jump 250 times, 10 stars
  // `done` is the same entry at its target, 250 of 250: what a damaged completed entry must be
  // repaired to.
  Achievement done = open;
  done.completado = true;
  done.progreso = done.objetivo;
  struct Case {
    const char* name;
    bool duringARun;  // read by a scene's check rather than at start-up
    Achievement stored;
    Achievement repaired;
  };
  // Takes the entry by value, so `open` and `done` stay intact for the cases that follow.
  const auto with = [](Achievement a, float progreso, float objetivo) {
    a.progreso = progreso;
    a.objetivo = objetivo;
    return a;
  };
  const Case cases[] = {
      {"open, progress NaN, at start-up", false, with(open, nan, 250), open},
      {"completed, progress NaN, at start-up", false, with(done, nan, 250), done},
      {"completed, progress infinite, in a run", true, with(done, inf, 250), done},
      {"open, target NaN, in a run", true, with(open, 0, nan), open},
      {"open, target infinite, in a run", true, with(open, 0, inf), open},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch();
    // Launch resets the achievements but not the player data; without this, stars from an earlier
    // case could hide or fake a payment.
    Data::ResetProcessState();
    GameAchievements file = fixtures::SampleCatalogue(0);
    At(file.jumpAchievements, 1) = c.stored;
    Store(file);
    if (c.duringARun) {
      // The launch above has logged already. Clearing here leaves the check's own lines, as Launch
      // does in the other branch.
      lines_.clear();
      EXPECT_TRUE(Check().completados.empty());
    } else {
      Launch();
    }
    // NaN compares unequal even to itself, so this equality cannot hold while a NaN is still in
    // the entry.
    EXPECT_EQ(*Achievements::jumpAchievements[1], c.repaired);
    EXPECT_EQ(At(Stored().jumpAchievements, 1), c.repaired);
    EXPECT_EQ(Data::estrellas, 0);
    EXPECT_EQ(Lines("Achievements/jumpAchievements: entry 1 holds a progress or target that is not a number").size(),
              1u);
  }
}

}  // namespace
}  // namespace torre
