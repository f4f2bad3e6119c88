// torre-save: the dump's JSON, and the three commands as a player or a tester runs them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "interop/subprocess.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory_lock.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/temp_dir.h"
#include "progress/nrbf/writer.h"
#include "progress/save_decode.h"
#include "progress/save_encode.h"
#include "progress/save_fixtures.h"
#include "progress/save_schema.h"
#include "save_dump.h"

namespace torre {
namespace {

using Json = nlohmann::ordered_json;

// Checks the save tool from two sides: tools::DumpSaveFile called directly, and the torre-save
// program run as a child process with its dump, set and check commands. Fixture records are
// encoded, written to a temporary directory and handed to the tool, and the tests then look at the
// exit code, the output and the files. Exit code 0 covers success, and also files absent from a
// checked directory; 1 means a file or directory that cannot be used, 2 a bad command line or
// assignment. The last test ends a child process in mid-transaction to leave a real SQLite journal
// behind.
testing::ProcessResult TorreSave(std::vector<std::string> args) {
  args.insert(args.begin(), TORRE_SAVE_EXE);
  return testing::RunProcess(args);
}

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  platform::AtomicWriteFile(path, bytes);
}

TEST(SaveDump, ShowsMembersInFileOrderListsAsArraysAndSharedObjectsOnce) {
  Json data = tools::DumpSaveFile(Encode(fixtures::SampleGameData()));
  std::vector<std::string> keys;
  // Json is ordered_json, which keeps the order of insertion. The plain json type sorts its keys,
  // and the comparison with the schema's order would fail.
  for (const auto& [key, value] : data.items()) keys.push_back(key);
  std::vector<std::string> expected{"$class"};
  for (const auto& f : schema::kGameData) expected.emplace_back(f.name);
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(data["$class"], "GameData");
  EXPECT_EQ(data["level"], 27);
  EXPECT_EQ(data["ultimoLogin"], "03/14/2026 09:26:53");
  // Floats in their shortest form: 1.4f prints as 1.4, not 1.399999976158142.
  EXPECT_NE(data.dump().find("\"sensibilidad\":1.4,"), std::string::npos) << data.dump();

  Json catalogue = tools::DumpSaveFile(Encode(fixtures::SampleCatalogue()));
  EXPECT_EQ(catalogue["levelAchievements"].size(), 18u);  // the count, not the 32 slots
  EXPECT_EQ(catalogue["levelAchievements"][1]["descripcionEsp"], "Completa 5 niveles");

  Json settings = tools::DumpSaveFile(Encode(fixtures::SampleSettings()));
  EXPECT_EQ(settings["usedPatterns"][2]["$id"], 1);
  // A braced pair that starts with a string becomes an object, {"$ref":1}, while the plain numbers
  // in the next check become an array. The round brackets keep the macro from splitting its
  // argument at the commas.
  EXPECT_EQ(settings["currentPattern"], (Json{{"$ref", 1}}));
  EXPECT_EQ(settings["usedPatterns"][0]["player"], (Json{1, 0.65, 0}));

  GameData empty;
  EXPECT_TRUE(tools::DumpSaveFile(Encode(empty))["ultimoLogin"].is_null());
}

// Members the records lack are not checked by the codec but are shown: one that leads
// back to its own list must end in a reference, not loop (found by the fuzzer).
TEST(SaveDump, EndsCyclesThroughMembersTheRecordsLack) {
  // The record types have no such member, so the file is made by editing the graph in two steps:
  // the class gains a member name and type, then each object of that class gains a value. The two
  // have to agree in number.
  nrbf::Graph g = ToGraph(fixtures::SampleCatalogue());
  nrbf::NodeIndex list = g.Member(g.root, "dieAchievements")->node;
  for (auto& cls : g.classes) {
    if (cls.name != "Achievement") continue;
    cls.memberNames.push_back("owner");
    cls.memberTypes.push_back(nrbf::MemberType::SystemClass(ListTypeName("Achievement")));
  }
  // Give every achievement the extra member: rebuild each object's values with it.
  nrbf::Graph withOwner = g;
  // Nodes find their values as a range, first and count, in one shared array. A value added to one
  // object moves the ranges of the nodes after it, so the array is built anew while the old ranges
  // are still read from g.
  withOwner.values.clear();
  for (std::size_t i = 0; i < g.nodes.size(); ++i) {
    auto n = static_cast<nrbf::NodeIndex>(i);
    if (g.node(n).kind == nrbf::NodeKind::String) continue;  // its range is text, not values
    std::vector<nrbf::Value> values(g.Values(n).begin(), g.Values(n).end());
    if (g.node(n).kind == nrbf::NodeKind::Class && g.ClassOf(n).name == "Achievement") {
      // Goes last, to match the name added at the end of memberNames.
      values.push_back(nrbf::Value::Object(list));
    }
    // Taken before the insert below, when the array's size is still the index at which this node's
    // values will begin.
    withOwner.nodes[i].first = static_cast<std::uint32_t>(withOwner.values.size());
    withOwner.nodes[i].count = static_cast<std::uint32_t>(values.size());
    withOwner.values.insert(withOwner.values.end(), values.begin(), values.end());
  }
  std::vector<std::uint8_t> bytes = nrbf::WriteGraph(withOwner);
  // The file is still a valid record for the codec, so the dump cannot count on the codec to turn
  // it down.
  EXPECT_EQ(Decode<GameAchievements>(bytes).dieAchievements->size(), 7u);
  Json dump = tools::DumpSaveFile(bytes);
  // First met as the owner of the first level entry; a reference everywhere after.
  const Json& shown = dump["levelAchievements"][0]["owner"];
  // Since other places refer to this list, it is shown as an object with $id and $values and not
  // as a bare array.
  EXPECT_EQ(shown["$id"], 1);
  EXPECT_EQ(shown["$values"].size(), 7u);
  // The cycle closes here: the list's own first entry names the list as its owner.
  EXPECT_EQ(shown["$values"][0]["owner"], (Json{{"$ref", 1}}));
  EXPECT_EQ(dump["levelAchievements"][1]["owner"], (Json{{"$ref", 1}}));
  EXPECT_EQ(dump["dieAchievements"], (Json{{"$ref", 1}}));
}

TEST(TorreSave, DumpsAFileAndSaysWhatIsWrongWithABadOne) {
  torre::testing::TempDir dir;
  Write(dir.path() / "game_data.dat", Encode(fixtures::SampleGameData()));
  auto ok = TorreSave({"dump", (dir.path() / "game_data.dat").string()});
  ASSERT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(Json::parse(ok.out), tools::DumpSaveFile(Encode(fixtures::SampleGameData())));

  std::vector<std::uint8_t> cut = Encode(fixtures::SampleGameData());
  cut.resize(200);
  Write(dir.path() / "cut.dat", cut);
  auto bad = TorreSave({"dump", (dir.path() / "cut.dat").string()});
  EXPECT_EQ(bad.exitCode, 1);
  // A bad file gives no partial JSON, only a single line on the error stream that tells where
  // reading failed.
  EXPECT_TRUE(bad.out.empty());
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
  EXPECT_NE(bad.err.find("at byte"), std::string::npos) << bad.err;

  auto missing = TorreSave({"dump", (dir.path() / "none.dat").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("none.dat"), std::string::npos);
}

TEST(TorreSave, SetsMembersOfGameDataAndRefusesWhatItCannotSet) {
  torre::testing::TempDir dir;
  auto file = dir.path() / "game_data.dat";
  Write(file, Encode(fixtures::SampleGameData()));
  auto set = TorreSave({"set", file.string(), "level=30", "estrellas=500", "sensibilidad=0.5", "musica=false",
                        "ultimoLogin=01/02/2026 10:00:00", "vecesMuerto=2147483647"});
  ASSERT_EQ(set.exitCode, 0) << set.err;
  GameData d = Decode<GameData>(platform::ReadFileBytes(file, 1 << 20));
  EXPECT_EQ(d.level, 30);
  EXPECT_EQ(d.estrellas, 500);
  EXPECT_EQ(d.sensibilidad, 0.5f);
  EXPECT_FALSE(d.musica);
  EXPECT_EQ(d.ultimoLogin, "01/02/2026 10:00:00");
  EXPECT_EQ(d.maxScore, fixtures::SampleGameData().maxScore);
  EXPECT_EQ(d.vecesMuerto, 2147483647) << "the largest value the file holds is the game's too";

  // A save of the layout before the launch count: the next start migrates it.
  const auto earlier = dir.path() / "earlier" / "game_data.dat";
  std::filesystem::create_directory(earlier.parent_path());
  GameData old = fixtures::SampleGameData();
  old.vecesAbierto = 0;
  Write(earlier, Encode(old));
  struct Refusal {
    std::string assignment;
    std::string message;
    std::filesystem::path file;
    bool gameRunning = false;    // a game holds the file's folder
    bool lockIsAFolder = false;  // the folder's lock cannot be taken at all
  };
  const std::vector<Refusal> refused = {
      {"nivel=3", "GameData has no member 'nivel'", file},
      {"level=abc", "not a 32-bit integer", file},
      {"level=99999999999", "not a 32-bit integer", file},
      {"level=3.5", "not a 32-bit integer", file},
      {"volumen=loud", "not a number", file},
      {"volumen=inf", "not a finite number", file},
      {"musica=maybe", "not true or false", file},
      {"level", "is not member=value", file},
      // Values the game cannot hold.
      {"level=0", "level=0: out of range (the game holds 1 to 2147483647)", file},
      {"level=-3", "out of range", file},
      {"estrellas=-1", "out of range (the game holds 0 to 2147483647)", file},
      {"vecesMuerto=-2147483648", "out of range", file},
      {"volumen=1.5", "out of range (the game holds 0 to 1)", file},
      {"sensibilidad=0.1", "out of range (the game holds 0.5 to 2)", file},
      // Texts the game could not read back: it would refuse the whole file.
      {"ultimoLogin=\xff\xfe", "ultimoLogin=...: not UTF-8 text (an invalid byte at 0)", file},
      {"ultimoLogin=01/02/2026 \xed\xa0\x80", "not UTF-8 text (an invalid byte at 11)", file},
      // What would make the next start migrate the file and rewrite its counters.
      {"vecesAbierto=0", "vecesAbierto=0: the game would take the file for its earlier layout", file},
      {"level=3", "the file's vecesAbierto=0: the game would take the file for its earlier layout", earlier},
      // A game playing on the folder would save over the edit.
      {"level=3", "is in use by a running game (it holds .torre.lock)", file, true},
      {"level=3", (dir.path() / ".torre.lock").string() + " is a folder, so a running game could save over the edit",
       file, false, true},
  };
  for (const Refusal& r : refused) {
    SCOPED_TRACE(r.assignment + " in " + r.file.string());
    const auto before = platform::ReadFileBytes(r.file, 1 << 20);
    std::optional<platform::DataDirectoryLock> game;
    if (r.gameRunning) {
      ASSERT_TRUE(game.emplace(r.file.parent_path()).held());
    }
    const std::filesystem::path lockFile = r.file.parent_path() / platform::DataDirectoryLock::kFileName;
    if (r.lockIsAFolder) {
      std::filesystem::remove(lockFile);
      std::filesystem::create_directory(lockFile);
    }
    auto result = TorreSave({"set", r.file.string(), "estrellas=1", r.assignment});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(r.message), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(platform::ReadFileBytes(r.file, 1 << 20), before);
    if (r.lockIsAFolder) std::filesystem::remove(lockFile);
  }
  // The lock is the game's: once it is gone the edit goes ahead.
  EXPECT_EQ(TorreSave({"set", file.string(), "vecesAbierto=1"}).exitCode, 0);

  Write(dir.path() / "game_settings.dat", Encode(fixtures::SampleSettings()));
  auto wrong = TorreSave({"set", (dir.path() / "game_settings.dat").string(), "level=3"});
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_NE(wrong.err.find("'GameSettings' record, not a 'GameData'"), std::string::npos) << wrong.err;
}

TEST(TorreSave, ChecksADataDirectoryTellingAbsentFromBroken) {
  torre::testing::TempDir dir;
  auto check = [&] { return TorreSave({"check", dir.path().string()}); };

  auto empty = check();
  EXPECT_EQ(empty.exitCode, 0) << empty.out;
  EXPECT_NE(empty.out.find("game_data.dat: absent"), std::string::npos) << empty.out;
  EXPECT_NE(empty.out.find("prefs.sqlite3: absent"), std::string::npos) << empty.out;

  Write(dir.path() / "game_data.dat", Encode(fixtures::SampleGameData()));
  Write(dir.path() / "game_achievements.dat", Encode(fixtures::SampleCatalogue()));
  Write(dir.path() / "game_settings.dat", Encode(fixtures::SampleSettings()));
  { platform::KeyValueStore(dir.path() / "prefs.sqlite3").SetInt("vibracion", 1); }
  auto good = check();
  EXPECT_EQ(good.exitCode, 0) << good.out;
  EXPECT_EQ(std::count(good.out.begin(), good.out.end(), '\n'), 4);
  EXPECT_EQ(good.out.find("absent"), std::string::npos) << good.out;
  EXPECT_NE(good.out.find("game_achievements.dat: ok (GameAchievements"), std::string::npos) << good.out;

  Write(dir.path() / "game_settings.dat", {});
  std::ofstream(dir.path() / "prefs.sqlite3", std::ios::binary | std::ios::trunc) << std::string(2048, 'x');
  auto broken = check();
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.out.find("game_settings.dat: unreadable: file is empty (at byte 0); the game will move it aside as "
                            "game_settings.dat.unreadable-YYYYmmdd-HHMMSS, start it afresh and tell the player"),
            std::string::npos)
      << broken.out;
  EXPECT_NE(broken.out.find("prefs.sqlite3: unreadable"), std::string::npos) << broken.out;
  EXPECT_NE(broken.out.find("the game will move it aside and start an empty store"), std::string::npos) << broken.out;
  EXPECT_NE(broken.out.find("game_data.dat: ok"), std::string::npos) << broken.out;

  auto notADirectory = TorreSave({"check", (dir.path() / "game_data.dat").string()});
  EXPECT_EQ(notADirectory.exitCode, 1);

  auto help = TorreSave({"check", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("absent"), std::string::npos) << help.out;
  EXPECT_EQ(TorreSave({}).exitCode, 2);
}

// What stands in one of the four places of a data folder, made by `make` (false: the
// system does not allow it here).
struct PlaceObject {
  std::string kind;  // as the check names it
  std::function<bool(const std::filesystem::path&)> make;
  mode_t type;  // what must still stand there after the check
};

// The check names the object in each of the four places, never opens it for reading (a
// FIFO would hold it for ever: a time limit stops a check that waits), says what the
// game will do, and leaves the object as it was; the other files read as ever.
void ExpectCheckNamesIt(const PlaceObject& object) {
  const std::string places[] = {"game_data.dat", "game_achievements.dat", "game_settings.dat", "prefs.sqlite3"};
  const std::string gameWill[] = {
      "the game leaves it untouched, and every save of game_data.dat fails (the player is told)",
      "the game leaves it untouched, and every save of game_achievements.dat fails",
      "the game leaves it untouched, and every save of game_settings.dat fails",
      "the game leaves it untouched and keeps no preferences (the player is told)"};
  for (std::size_t i = 0; i < std::size(places); ++i) {
    SCOPED_TRACE(object.kind + " as " + places[i]);
    torre::testing::TempDir dir;
    Write(dir.path() / "game_data.dat", Encode(fixtures::SampleGameData()));
    Write(dir.path() / "game_achievements.dat", Encode(fixtures::SampleCatalogue()));
    Write(dir.path() / "game_settings.dat", Encode(fixtures::SampleSettings()));
    { platform::KeyValueStore(dir.path() / "prefs.sqlite3").SetInt("vibracion", 1); }
    const std::filesystem::path place = dir.path() / places[i];
    std::filesystem::remove(place);
    ASSERT_TRUE(object.make(place));
    auto check = torre::testing::RunProcess({"timeout", "20", TORRE_SAVE_EXE, "check", dir.path().string()});
    EXPECT_EQ(check.exitCode, 1) << check.out << check.err;
    EXPECT_NE(check.out.find(places[i] + ": not a file: " + object.kind + "; " + gameWill[i]), std::string::npos)
        << check.out;
    EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), 4) << check.out;
    EXPECT_EQ(check.out.find("unreadable"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("recoverable"), std::string::npos) << "a store the game cannot use: " << check.out;
    struct stat after {};
    EXPECT_EQ(::lstat(place.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, object.type) << "the check leaves it as it was";
  }
}

TEST(TorreSave, CheckNamesAFolderAFifoOrALinkToNothingInAFilesPlace) {
  const auto symlink = [](const char* target) {
    return [target](const std::filesystem::path& p) {
      std::filesystem::create_symlink(target, p);
      return true;
    };
  };
  const PlaceObject objects[] = {
      {"a FIFO", [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, S_IFIFO},
      {"a folder", [](const std::filesystem::path& p) { return std::filesystem::create_directory(p); }, S_IFDIR},
      {"a symbolic link to a FIFO",
       [](const std::filesystem::path& p) {
         return ::mkfifo((p.string() + ".fifo").c_str(), 0644) == 0 &&
                ::symlink(p.filename().string().append(".fifo").c_str(), p.c_str()) == 0;
       },
       S_IFLNK},
      {"a dangling symbolic link", symlink("missing"), S_IFLNK},
      {"a loop of symbolic links",
       [](const std::filesystem::path& p) {
         std::filesystem::create_symlink(p.filename(), p);
         return true;
       },
       S_IFLNK},
  };
  for (const PlaceObject& object : objects) ExpectCheckNamesIt(object);
}

TEST(TorreSave, CheckNamesADeviceInAFilesPlace) {
  // A node of the test's own, with the numbers of the null device.
  torre::testing::TempDir probe;
  if (::mknod((probe.path() / "node").c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "making a device node is not allowed here: " << std::strerror(errno);
  }
  ExpectCheckNamesIt(
      {"a device",
       [](const std::filesystem::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0; }, S_IFCHR});
}

// SQLite opens a store's journals with it: a FIFO there would hold the check (and the
// game) for ever, so the check names it as the game's store refuses it.
TEST(TorreSave, CheckNamesAFifoInAJournalsPlaceWithoutWaiting) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    SCOPED_TRACE(suffix);
    torre::testing::TempDir dir;
    const auto store = dir.path() / "prefs.sqlite3";
    { platform::KeyValueStore(store).SetInt("vibracion", 1); }
    const std::string journal = store.string() + suffix;
    ASSERT_EQ(::mkfifo(journal.c_str(), 0644), 0);
    auto check = torre::testing::RunProcess({"timeout", "20", TORRE_SAVE_EXE, "check", dir.path().string()});
    EXPECT_EQ(check.exitCode, 1) << check.out << check.err;
    EXPECT_NE(check.out.find("prefs.sqlite3: not a file: " + journal +
                             " is a FIFO, which the store cannot use: the game leaves it untouched"),
              std::string::npos)
        << check.out;
    EXPECT_NE(platform::KeyValueStore::RefusedPlace(store), "") << "the game refuses it too";
  }
}

}  // namespace
// A copy of the game killed while it first made its store leaves an empty database
// with a hot journal: the game opens it cleanly (the journal is rolled back), so the
// check must not call it unreadable; and it changes nothing itself.
TEST(TorreSave, CallsAStoreWithAHotJournalRecoverable) {
  torre::testing::TempDir dir;
  const auto store = dir.path() / "prefs.sqlite3";
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(store.c_str(), &db);
    // With a cache of one page SQLite has to write changed pages to the database file before any
    // commit, and it must put the journal on disk first. The 2000 rows of 400 hex digits, about
    // 800,000 bytes, make sure that this happens. The transaction is never committed.
    sqlite3_exec(db,
                 "PRAGMA cache_size=1; BEGIN; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                 "WITHOUT ROWID; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                 "INSERT INTO prefs SELECT 'k' || i, hex(randomblob(200)) FROM n;",
                 nullptr, nullptr, nullptr);
    _exit(0);  // killed mid-transaction: no rollback, no close
  }
  int status = 0;
  // The child has to be gone first: SQLite takes a journal for a hot one only when no live process
  // holds a write lock on the database.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(std::filesystem::exists(store.string() + "-journal")) << "no journal was left";
  // Kept so that the bytes can be compared after the check, which must not roll the journal back
  // itself.
  const auto journal = platform::ReadFileBytes(store.string() + "-journal", 1 << 24);

  auto check = TorreSave({"check", dir.path().string()});
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_NE(check.out.find("prefs.sqlite3: ok (key-value store, recoverable: the game replays its journal"),
            std::string::npos)
      << check.out;
  EXPECT_EQ(platform::ReadFileBytes(store.string() + "-journal", 1 << 24), journal) << "the check changed nothing";
  // Opened only after that comparison, because opening the store rolls the journal back.
  platform::KeyValueStore game(store);
  EXPECT_TRUE(game.isOpen());
  EXPECT_FALSE(game.HasKey("k1")) << "the game rolled the unfinished transaction back";
}

}  // namespace torre
