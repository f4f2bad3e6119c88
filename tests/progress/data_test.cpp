// The player data store: start-up steps, day counting, the save file and its faults.
#include "progress/data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <random>

#include "nrbf_bytes.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/temp_dir.h"
#include "progress/date_text.h"
#include "progress/nrbf/writer.h"
#include "progress/save_file.h"
#include "save_fixtures.h"

namespace torre {
namespace {

using platform::LocalDateTime;

// Noon, so the cases that set the clock back or forward by a few hours move clearly away from it
// in both directions.
const LocalDateTime kFirstLaunch{2026, 1, 1, 12, 0, 0};

// Time is scripted as well as the directory and the log: the day counters depend on the clock, and
// a test moves it through `clock_` instead of waiting.
class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::DataDirectory::Set(dir_.path());
    platform::PlayerPrefs::Close();
    // Install hands back the clock it replaces. It is kept so that TearDown can restore it for
    // tests that follow in the same process.
    previousClock_ = platform::Clock::Install(clock_);
    platform::Debug::SetForceEnabled(true);
    platform::Debug::SetEchoToStderr(false);
    // Captures `this`, hence the removal in TearDown before the fixture goes away.
    listener_ = platform::Debug::AddListener(
        [this](const std::string& message, const std::string&, platform::LogType) { lines_.push_back(message); });
    Data::ResetProcessState();
  }

  void TearDown() override {
    // Destroyed while the scripted clock, the listener and the directory are still installed.
    engine_.reset();
    platform::Debug::RemoveListener(listener_);
    platform::Debug::SetForceEnabled(false);
    platform::Clock::Install(previousClock_);
    platform::PlayerPrefs::Close();
    platform::DataDirectory::Set({});
  }

  // A new run of the application: start values, then the store component is created.
  void Launch() {
    // The reset puts the statics back to start values, as a new process would have them; the save
    // file and the preferences stay. Two calls in a row therefore act as two runs of the game on
    // one device.
    Data::ResetProcessState();
    lines_.clear();
    CreateStore();
  }

  // The engine owns the object. When a store already exists, the new one is going to be destroyed,
  // so the returned pointer should not be kept.
  Data* CreateStore() { return platform::GameObject::Create("Data")->AddComponent<Data>(); }

  [[nodiscard]] std::filesystem::path File() const { return dir_.path() / "game_data.dat"; }
  // Dereferences the result unchecked, so a file that decodes has to exist.
  [[nodiscard]] GameData Saved() const { return *ReadSaveFile<GameData>(Data::kFileName); }

  void WriteFile(const std::vector<std::uint8_t>& bytes) const {
    // A plain write, replacing the old content, for bytes that need not be a valid save. The
    // stream is a temporary and closes at the end of the statement, so the file is complete on
    // return.
    std::ofstream(File(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  [[nodiscard]] std::vector<std::string> Lines(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines_) {
      if (l.starts_with(prefix)) out.push_back(l);
    }
    return out;
  }

  testing::TempDir dir_;
  std::shared_ptr<platform::ScriptedClock> clock_ = std::make_shared<platform::ScriptedClock>(kFirstLaunch);
  std::shared_ptr<platform::Clock> previousClock_;
  std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>();
  std::vector<std::string> lines_;
  int listener_ = 0;
};

TEST_F(DataTest, FirstLaunchWritesTheStartValuesThenCountsTheLaunchAndTheDay) {
  Launch();
  // "Data" matches both the "Data:" steps and the "Data/<field>" values. The values are logged
  // after the launch is counted, which is why `vecesAbierto` and `diasJugados` already read 1.
  EXPECT_EQ(Lines("Data"), (std::vector<std::string>{
                               "Data: Checkeando si existe el archivo.",
                               "Data: El archivo no existe, creandolo.",
                               "Data: Archivo creado.",
                               "Data/level: 1",
                               "Data/maxScore: 0",
                               "Data/previousScore: 0",
                               "Data/reinicios: 0",
                               "Data/estrellas: 0",
                               "Data/sensibilidad: 1",
                               "Data/volumen: 1",
                               "Data/musica: True",
                               "Data/sombras: False",
                               "Data/vibracion: True",
                               "Data/vecesAbierto: 1",
                               "Data/saltosHechos: 0",
                               "Data/plataformasPasadas: 0",
                               "Data/maxPlataformasPasadasSeguidas: 0",
                               "Data/vecesMuerto: 0",
                               "Data/segundasOportunidades: 0",
                               "Data/maxLevelsSeguidos: 0",
                               "Data/diasJugados: 1",
                               "Data/diasJugadosSeguidos: 0",
                               "Data/ultimoLogin: 01/01/2026 12:00:00",
                           }));
  GameData saved = Saved();
  EXPECT_EQ(saved.vecesAbierto, 1);
  EXPECT_EQ(saved.diasJugados, 1);
  // `vidas` is not among the logged values, so the file is where its start value shows.
  EXPECT_EQ(saved.vidas, 3);
  EXPECT_EQ(saved.sensibilidad, 1.0f);
  EXPECT_TRUE(saved.musica);
  EXPECT_EQ(saved.ultimoLogin, "01/01/2026 12:00:00");
  EXPECT_EQ(Data::instance.get()->gameObject()->persistent(), true);
  // Nothing but the save file and the preferences: no temporary file left behind.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_TRUE(entry.path().filename() == "game_data.dat" || entry.path().filename().string().starts_with("prefs"))
        << entry.path();
  }
}

TEST_F(DataTest, MigratesTheEarlierLayoutOnce) {
  // The earlier GameData had only these seven members.
  nrbf::Graph g;
  // Built by hand, because encoding today's GameData would write the newer members too.
  nrbf::ClassInfo cls;
  cls.name = "GameData";
  cls.library = g.AddLibrary("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  std::vector<std::pair<std::string, nrbf::Value>> members = {
      {"level", nrbf::Value::Int32(9)},          {"maxScore", nrbf::Value::Int32(500)},
      {"previousScore", nrbf::Value::Int32(40)}, {"reinicios", nrbf::Value::Int32(4)},
      {"vidas", nrbf::Value::Int32(2)},          {"sensibilidad", nrbf::Value::Single(1.5f)},
      {"volumen", nrbf::Value::Single(0.25f)}};
  // Names and types are appended together, so index i means the same member in the class and in
  // the values filled in below.
  for (const auto& [name, value] : members) {
    cls.memberNames.push_back(name);
    cls.memberTypes.push_back(nrbf::MemberType::Primitive(value.type));
  }
  g.root = g.AddObject(g.AddClass(cls));
  for (std::size_t i = 0; i < members.size(); ++i) g.Values(g.root)[i] = members[i].second;
  WriteFile(nrbf::WriteGraph(g));

  Launch();
  // The colon leaves out the "Data/<field>" value lines.
  std::vector<std::string> lines = Lines("Data:");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Data: Checkeando si existe el archivo.",
                       "Data: Archivo existente.",
                       "Data: Checkeando el archivo existente.",
                       "Data: data.vecesAbierto = 0",
                       "Data: Version antigua del archivo.",
                       "Data: Nuevas variables inexistentes, guardando.",
                       "Data: level = 9(data.level)",
                       "Data: maxScore = 500(data.maxScore)",
                       "Data: previousScore = 40(data.previousScore)",
                       "Data: reinicios = 4(data.reinicios)",
                       "Data: vidas = 2(data.vidas)",
                       "Data: sensibilidad = 1.5(data.sensibilidad)",
                       "Data: volumen = 0.25(data.volumen)",
                       "Data: Variables guardadas.",
                   }));
  EXPECT_EQ(Data::level, 9);
  EXPECT_EQ(Data::maxScore, 500);
  EXPECT_EQ(Data::reinicios, 4);  // the migration is the one way a restart count comes from a file
  EXPECT_EQ(Data::vidas, 2);
  EXPECT_EQ(Data::sensibilidad, 1.5f);
  // Members the old layout lacks keep their start values: no stars, music on.
  EXPECT_EQ(Data::estrellas, 0);
  EXPECT_TRUE(Data::musica);
  // The old layout is recognised by a `vecesAbierto` of 0, which is what a file without that
  // member reads as. Counting this launch makes it 1, so the saved file no longer looks old and
  // the next launch takes the "Ultima version" path.
  EXPECT_EQ(Data::vecesAbierto, 1);
  EXPECT_EQ(Data::diasJugados, 1);
  EXPECT_EQ(Saved().level, 9);
  EXPECT_TRUE(Saved().ultimoLogin.has_value());

  Launch();
  EXPECT_EQ(Lines("Data: Ultima version").size(), 1u);
  EXPECT_EQ(Lines("Data: No hay cambios.").size(), 1u);
  EXPECT_EQ(Data::reinicios, 0);
  EXPECT_EQ(Data::level, 9);
  EXPECT_EQ(Data::vecesAbierto, 2);
}

TEST_F(DataTest, CountsDaysBetweenInstantsOfLaunches) {
  struct Case {
    const char* name;
    // Offsets all count from the first launch, not from the one before: {30 h, 80 h} is a gap of
    // 30 hours and then one of 50.
    std::vector<std::int64_t> launchesAfterFirst;  // seconds after the first launch
    std::int32_t diasJugados;
    std::int32_t diasJugadosSeguidos;
  };
  constexpr std::int64_t h = 3600;
  // A gap under 24 hours counts nothing. From exactly 24 hours a day is added, and the streak
  // grows with it at 24, 30 and 47 hours. At 50 hours the day still counts but the streak falls to
  // 0. A gap longer than a day adds one day, not several.
  const std::vector<Case> cases = {
      {"23 hours", {23 * h}, 1, 0},
      {"23 h 59 min", {24 * h - 60}, 1, 0},
      {"exactly 24 hours", {24 * h}, 2, 1},
      {"30 hours", {30 * h}, 2, 1},
      {"two 30-hour gaps", {30 * h, 60 * h}, 3, 2},
      {"47 hours", {47 * h}, 2, 1},
      {"streak, then 50 hours", {30 * h, 80 * h}, 3, 0},
      {"clock set back 5 hours", {-5 * h}, 1, 0},
      {"clock set back 30 hours", {-30 * h}, 1, 0},
      {"23 hours twice", {23 * h, 46 * h}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the removal, a case would continue from the counters and last login of the case
    // before it.
    std::filesystem::remove(File());
    clock_->SetNow(kFirstLaunch);
    Launch();
    for (std::int64_t at : c.launchesAfterFirst) {
      // Each launch is measured from the previous one. In "23 hours twice" the second comes 46
      // hours after the first launch of all, yet only 23 after the latest, so no day is added.
      clock_->SetNow(kFirstLaunch.AddSeconds(at));
      Launch();
    }
    EXPECT_EQ(Data::diasJugados, c.diasJugados);
    EXPECT_EQ(Data::diasJugadosSeguidos, c.diasJugadosSeguidos);
    // The last login moves at a launch that counts no day too, and moves back when the clock was
    // set back.
    EXPECT_EQ(Data::ultimoLogin, Saved().ultimoLogin.value());
    EXPECT_EQ(ParseDateText(Data::ultimoLogin), kFirstLaunch.AddSeconds(c.launchesAfterFirst.back()));
  }
}

TEST_F(DataTest, UnreadableLastLoginCountsAsNoneAndLosesNoCounter) {
  Launch();
  Data::diasJugados = 10;
  Data::diasJugadosSeguidos = 3;
  // Text the date parser does not accept is handled like a missing last login: today counts as a
  // day, 10 to 11, and the streak stays at 3 because there is no gap to judge it by.
  Data::ultimoLogin = "14.03.2026 9:26";  // another culture's text
  Data::Save();
  Launch();
  EXPECT_EQ(Data::diasJugados, 11);
  EXPECT_EQ(Data::diasJugadosSeguidos, 3);
  EXPECT_EQ(Data::ultimoLogin, "01/01/2026 12:00:00");
}

TEST_F(DataTest, SetMaxScoreTakesOnlyABetterScore) {
  // Best score, new score, expected answer, best score afterwards. An equal score is not better,
  // so 100 against 100 and 0 against 0 both answer false.
  const std::vector<std::tuple<std::int32_t, std::int32_t, bool, std::int32_t>> cases = {
      {100, 100, false, 100}, {100, 99, false, 100}, {100, 101, true, 101}, {0, 0, false, 0}};
  for (auto [best, score, taken, after] : cases) {
    Data::maxScore = best;
    EXPECT_EQ(Data::setMaxScore(score), taken) << best << " vs " << score;
    EXPECT_EQ(Data::maxScore, after);
  }
}

TEST_F(DataTest, RestartCountIsNotReadBack) {
  Launch();
  // The count is written to the file but neither start-up nor Load takes it back, so it covers the
  // current run.
  Data::reinicios = 4;
  Data::Save();
  EXPECT_EQ(Saved().reinicios, 4);
  Launch();
  EXPECT_EQ(Data::reinicios, 0);
  // A value set in memory tells "left alone" from "reset to 0": Load has to leave the 7.
  Data::reinicios = 7;
  Data::Load();
  EXPECT_EQ(Data::reinicios, 7);
}

// Each field a value no other field holds, so a field wired to another's member shows.
TEST_F(DataTest, EveryFieldIsSavedToItsOwnMemberReadBackAndReset) {
  Launch();
  // Sixteen fields get 100 to 115 in this order, `level` being 100 and `levelsSeguidos` 115.
  std::int32_t next = 100;
  for (std::int32_t* field :
       {&Data::level, &Data::maxScore, &Data::previousScore, &Data::reinicios, &Data::vidas, &Data::estrellas,
        &Data::vecesAbierto, &Data::saltosHechos, &Data::plataformasPasadas, &Data::maxPlataformasPasadasSeguidas,
        &Data::vecesMuerto, &Data::segundasOportunidades, &Data::maxLevelsSeguidos, &Data::diasJugados,
        &Data::diasJugadosSeguidos, &Data::levelsSeguidos}) {
    *field = next++;
  }
  // The remaining fields are set away from their start values, so one that is not saved or not
  // read back shows. Both fractions are exact in binary, so plain equality works.
  Data::sensibilidad = 1.5f;
  Data::volumen = 0.25f;
  Data::musica = false;
  Data::sombras = true;
  Data::vibracion = false;
  Data::ultimoLogin = "login";
  Data::Save();

  const GameData saved = Saved();
  // The numbers run to 114: `levelsSeguidos`, 115, has no member in the saved record. Vibration is
  // missing as well, since it goes to the preferences.
  const GameData expected{100,   101, 102, 103, 104, 105, 106,  107,   108,
                          109,   110, 111, 112, 113, 114, 1.5f, 0.25f, SmallString("login"),
                          false, true};
  EXPECT_EQ(saved, expected);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("vibracion"), 0);

  // Resetting before the load makes sure that what Load leaves behind came from storage and not
  // from the assignments above.
  Data::ResetProcessState();
  EXPECT_EQ(Data::level, 1);
  EXPECT_EQ(Data::vidas, 3);
  EXPECT_EQ(Data::levelsSeguidos, 0);
  EXPECT_EQ(Data::sensibilidad, 1.0f);
  EXPECT_TRUE(Data::musica);
  EXPECT_TRUE(Data::vibracion);
  EXPECT_TRUE(Data::ultimoLogin.empty());

  Data::Load();
  EXPECT_EQ(Data::level, 100);
  EXPECT_EQ(Data::reinicios, 0) << "not read back";
  EXPECT_EQ(Data::levelsSeguidos, 0) << "not saved";
  EXPECT_EQ(Data::diasJugadosSeguidos, 114);
  EXPECT_EQ(Data::volumen, 0.25f);
  EXPECT_FALSE(Data::musica);
  EXPECT_TRUE(Data::sombras);
  EXPECT_FALSE(Data::vibracion);
  EXPECT_EQ(Data::ultimoLogin, "login");
}

TEST_F(DataTest, LoadWithoutTheFileChangesNothing) {
  Launch();
  Data::estrellas = 50;
  Data::vibracion = true;
  // Memory says on and the preference says off, so the check below would fail if Load read the
  // preference although the file is gone.
  platform::PlayerPrefs::SetInt("vibracion", 0);
  std::filesystem::remove(File());
  lines_.clear();
  Data::Load();
  EXPECT_EQ(Data::estrellas, 50);
  EXPECT_TRUE(Data::vibracion);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(DataTest, VibrationPreference) {
  // First run with vibration off in the store: the first save writes the start value.
  platform::PlayerPrefs::SetInt("vibracion", 0);
  // With no save file there is nothing to load, and the save that creates it writes the start
  // value over the stored 0.
  Launch();
  EXPECT_TRUE(Data::vibracion);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("vibracion"), 1);

  // Just 1 means on; 2 reads as off. A missing key reads as on and is written to the store, which
  // the HasKey check confirms.
  const std::vector<std::pair<std::optional<std::int32_t>, bool>> stored = {
      {0, false}, {1, true}, {2, false}, {std::nullopt, true}};
  for (auto [value, on] : stored) {
    if (value) {
      platform::PlayerPrefs::SetInt("vibracion", *value);
    } else {
      platform::PlayerPrefs::DeleteKey("vibracion");
    }
    Data::LoadFromPrefs("vibracion");
    EXPECT_EQ(Data::vibracion, on);
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("vibracion"));
  }
  Data::vibracion = false;
  // A key it does not handle writes nothing: the store still holds the 1 from the missing-key
  // case, although the field is now off.
  Data::SaveToPrefs("otra");
  EXPECT_EQ(platform::PlayerPrefs::GetInt("vibracion"), 1);
  Data::SaveToPrefs("vibracion");
  EXPECT_EQ(platform::PlayerPrefs::GetInt("vibracion"), 0);
}

// Each file fails in its own way, and the start-up test and the mid-run test share them.
std::vector<std::pair<const char*, std::vector<std::uint8_t>>> BadFiles() {
  std::vector<std::uint8_t> good = Encode(fixtures::SampleGameData());
  std::vector<std::uint8_t> random(300);
  // A fixed seed, so a failure can be repeated with the same bytes.
  std::mt19937 gen(3);
  for (auto& b : random) b = static_cast<std::uint8_t>(gen());
  // A serialised stream opens with record type 0, so with this the decoder gets past the first
  // byte and meets the noise further in.
  random[0] = 0;
  // A GameData whose extra float[] member declares two billion elements.
  testing::Bytes huge;
  huge.header().library(2).u8(5).i32(1).str("GameData").i32(1).str("x").u8(7).u8(11).i32(2).u8(9).i32(3);
  // At four bytes a float, the declared count stands for 8,000,000,000 bytes while the file holds
  // hardly any. The tests expect this to end in an ordinary decode error.
  huge.u8(15).i32(3).i32(2000000000).u8(11).end();
  // The truncated file is the first half of a good one. The one with the wrong root class is well
  // formed and fails because it holds settings and not player data.
  return {{"truncated", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}},
          {"zero-length", {}},
          {"random bytes", random},
          {"wrong root class", Encode(fixtures::SampleSettings())},
          {"array of two billion", huge.bytes()}};
}

TEST_F(DataTest, BadFileAtStartUpIsLoggedAndReplacedByAGoodOne) {
  for (const auto& [name, bytes] : BadFiles()) {
    SCOPED_TRACE(name);
    // Overwrites the good file that the previous round's launch left.
    WriteFile(bytes);
    Launch();
    std::vector<std::string> errors = Lines("Error: ");
    ASSERT_EQ(errors.size(), 2u);  // the version check and Load
    EXPECT_NE(errors[0].find("game_data.dat"), std::string::npos) << errors[0];
    // The launch count begins again at 1: nothing is taken from the bad file, and the launch is
    // still counted.
    EXPECT_EQ(Data::vecesAbierto, 1);
    EXPECT_EQ(Data::diasJugados, 1);
    EXPECT_EQ(Saved().vecesAbierto, 1);
  }
}

TEST_F(DataTest, BadFileDuringARunKeepsTheCountersInMemory) {
  // One launch for all the files, so the statics stay in memory from round to round as they would
  // in a running game.
  Launch();
  for (const auto& [name, bytes] : BadFiles()) {
    SCOPED_TRACE(name);
    Data::estrellas = 77;
    Data::saltosHechos = 1234;
    WriteFile(bytes);
    lines_.clear();
    Data::Load();
    // One error and not two, because Load is called directly, without the version check that
    // start-up makes first.
    ASSERT_EQ(Lines("Error: ").size(), 1u);
    EXPECT_EQ(Data::estrellas, 77);
    EXPECT_EQ(Data::saltosHechos, 1234);
    // The next save writes the counters from memory over the bad file, which is what brings the
    // file back.
    Data::Save();
    EXPECT_EQ(Saved().estrellas, 77);
  }
}

// A float the game cannot use (only a hand-edited file holds one) is back to its start
// value at the next start, logged, and the file is written good again; the rest stays.
TEST_F(DataTest, AFloatThatIsNotANumberGetsItsStartValueBack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    // A member pointer lets the same body damage the field, pick which one must change and read it
    // back from the file.
    float GameData::*member;
    float value;
  };
  for (const Case& c :
       {Case{"sensibilidad", &GameData::sensibilidad, nan}, Case{"sensibilidad", &GameData::sensibilidad, inf},
        Case{"volumen", &GameData::volumen, nan}, Case{"volumen", &GameData::volumen, -inf}}) {
    SCOPED_TRACE(std::string(c.name) + "=" + std::to_string(c.value));
    GameData file = fixtures::SampleGameData();
    file.*c.member = c.value;
    WriteFile(Encode(file));
    Launch();
    // Only the damaged field goes back to 1; the other one has to keep the sample's value.
    EXPECT_EQ(Data::sensibilidad, c.member == &GameData::sensibilidad ? 1.0f : file.sensibilidad);
    EXPECT_EQ(Data::volumen, c.member == &GameData::volumen ? 1.0f : file.volumen);
    // A NaN left in the file would fail this, as it equals no number.
    EXPECT_EQ(Saved().*c.member, 1.0f);
    EXPECT_EQ(Data::estrellas, file.estrellas);
    const std::vector<std::string> told = Lines(std::string("Data: ") + c.name + " in game_data.dat is ");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("which the game cannot use; it is back to 1"), std::string::npos) << told[0];
  }
}

TEST_F(DataTest, LaterStoreComponentsDestroyTheirObjectButStillCountALaunch) {
  auto& scenes = platform::SceneManager::Get();
  // Every load of the scene creates another store, while the first one survives the change of
  // scene.
  scenes.Register("Game", 1, [this] { CreateStore(); });
  // Called in place of Launch, because here the scene creates the component.
  Data::ResetProcessState();
  scenes.LoadNow("Game");
  Data* first = Data::instance.get();
  ASSERT_NE(first, nullptr);
  scenes.LoadNow("Game");
  // The frame lets the second store's destruction take effect before the stores are counted.
  engine_->Frame(0.02f);
  EXPECT_EQ(Data::instance.get(), first);
  std::size_t stores = 0;
  for (auto* root : engine_->roots()) stores += root->GetComponents<Data>().size();
  EXPECT_EQ(stores, 1u);
  // The second component did its start-up work before it went away, so two loads count as two
  // launches.
  EXPECT_EQ(Data::vecesAbierto, 2);
}

}  // namespace
}  // namespace torre
