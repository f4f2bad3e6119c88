#include "platform/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/core/log.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/held_worker.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/save_worker.h"
#include "platform/storage/temp_dir.h"
#include "platform/storage/things_in_place.h"
#include "support/full_disk.h"

namespace platform {
namespace {

using testing_support::FullDisk;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Logging is forced on so that messages reach the listener, and kept off stderr.
    Debug::SetForceEnabled(true);
    Debug::SetEchoToStderr(false);
    listener_ = Debug::AddListener([this](const std::string& m, const std::string&, LogType) { lines_.push_back(m); });
  }
  void TearDown() override {
    // The listener captures the fixture, so it must go before the fixture is destroyed.
    Debug::RemoveListener(listener_);
    Debug::SetForceEnabled(false);
  }
  [[nodiscard]] std::filesystem::path Db() const { return dir_.path() / "prefs.sqlite3"; }

  // A health listener that writes down what it hears.
  KeyValueStore::Health Heard() {
    return {[this](const std::string& reason) { failing_.push_back(reason); }, [this] { ++recovered_; },
            [this](const std::string& aside, const std::string&) { keptAside_.push_back(aside); }};
  }

  torre::testing::TempDir dir_;
  std::vector<std::string> failing_;
  int recovered_ = 0;
  std::vector<std::string> keptAside_;
  std::vector<std::string> lines_;
  int listener_ = 0;
};

// Another program holding the database's write lock, as long as it lives.
class OtherWriter {
 public:
  explicit OtherWriter(const std::filesystem::path& path) {
    sqlite3_open(path.c_str(), &db_);
    // BEGIN IMMEDIATE takes SQLite's write lock straight away, without waiting for a first change,
    // so the store is shut out from here until the destructor commits.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~OtherWriter() {
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

// A locked database used to hold each write for the 2 s busy timeout, on the game's
// main thread; now the write waits in memory and goes in at the next chance.
TEST_F(KeyValueStoreTest, ALockedDatabaseNeitherStallsTheCallerNorLosesWrites) {
  {
    KeyValueStore store(Db());
    store.SetInt("vibracion", 1);
    {
      OtherWriter other(Db());
      const auto start = std::chrono::steady_clock::now();
      store.SetInt("vibracion", 0);
      store.SetString("selected_ball", "Planeta_Tierra");
      store.DeleteKey("absent");
      const auto waited = std::chrono::steady_clock::now() - start;
      EXPECT_LT(waited, std::chrono::milliseconds(1000)) << "a frame's worth of waiting, not the busy timeout";
      // The delete counts as well, although its key doesn't exist: while locked out, each of the
      // three changes is queued.
      EXPECT_EQ(store.pendingWrites(), 3u);
      EXPECT_EQ(store.GetInt("vibracion"), 0) << "reads see the waiting writes";
      EXPECT_EQ(store.GetString("selected_ball"), "Planeta_Tierra");
      EXPECT_FALSE(store.HasKey("absent"));
      // Three writes met the lock but only one message may appear, so a long lock doesn't flood
      // the log.
      EXPECT_EQ(std::count_if(
                    lines_.begin(), lines_.end(),
                    [](const std::string& l) { return l.find("is locked by another program") != std::string::npos; }),
                1)
          << "told once";
    }
    store.SetInt("skill_boost", 2);
    // The queued writes go in before or with this one, so their older values can't later overwrite
    // newer ones.
    EXPECT_EQ(store.pendingWrites(), 0u) << "the next write takes the waiting ones along";
    {
      OtherWriter other(Db());
      store.SetInt("skill_shield", 4);
    }
    // The lock is already free, yet the write still waits: it takes another write or closing the
    // store to send it.
    EXPECT_EQ(store.pendingWrites(), 1u);
  }  // closing writes what still waits
  KeyValueStore reopened(Db());
  EXPECT_EQ(reopened.GetInt("vibracion"), 0);
  EXPECT_EQ(reopened.GetString("selected_ball"), "Planeta_Tierra");
  EXPECT_EQ(reopened.GetInt("skill_boost"), 2);
  EXPECT_EQ(reopened.GetInt("skill_shield"), 4);
}

// What another program reading the database sees of `key`: committed values only.
std::optional<std::int64_t> CommittedInt(const std::filesystem::path& path, const char* key);

// A first launch writes some fifty defaults in one frame. With another program holding
// the lock, each used to wait the whole busy time (0.38 s in all); now the spell waits
// once, the changes wait in memory and go in as soon as the lock goes, without another
// write, at the frame's retry.
TEST_F(KeyValueStoreTest, ALockedSpellWaitsOnceInAllAndItsChangesGoInWhenTheLockGoes) {
  KeyValueStore store(Db(), Heard());
  store.SetInt("vibracion", 1);
  {
    OtherWriter other(Db());
    store.BeginBatch();
    for (int i = 0; i < 51; ++i) store.SetInt("ball_" + std::to_string(i), i);
    store.EndBatch();
    store.RetryWaitingWrites();
    EXPECT_LE(store.lockWaitedMilliseconds(), KeyValueStore::kBusyMilliseconds)
        << "one wait for the spell, not one a write";
    EXPECT_EQ(store.pendingWrites(), 51u);
    EXPECT_EQ(store.GetInt("ball_50"), 50);
  }
  store.RetryWaitingWrites();
  EXPECT_EQ(store.pendingWrites(), 0u);
  EXPECT_EQ(CommittedInt(Db(), "ball_50"), 50);
  EXPECT_TRUE(failing_.empty()) << "a lock that lets go is no failure";
}

// A write that fails used to be dropped without a word. Now it waits in memory, single or
// in a batch, the failure is told once, and the next write that can puts all of it in.
TEST_F(KeyValueStoreTest, AFailedWriteWaitsInMemoryIsToldOnceAndGoesInWithTheNextWrite) {
  KeyValueStore store(Db(), Heard());
  store.SetInt("vibracion", 1);
  {
    FullDisk full;
    store.SetInt("skill_boost", 3);
    store.SetString("selected_ball", "Dice");
    store.BeginBatch();
    store.SetInt("ball_Dice", 1);
    store.EndBatch();
    EXPECT_EQ(store.GetInt("skill_boost"), 3);
    EXPECT_EQ(store.GetInt("ball_Dice"), 1);
    EXPECT_EQ(store.pendingWrites(), 3u);
  }
  ASSERT_EQ(failing_.size(), 1u) << "told once";
  EXPECT_NE(failing_[0].find(Db().string()), std::string::npos) << failing_[0];
  store.SetInt("vibracion", 0);
  EXPECT_EQ(store.pendingWrites(), 0u);
  EXPECT_EQ(recovered_, 1);
  for (const char* key : {"skill_boost", "ball_Dice", "vibracion"}) EXPECT_TRUE(CommittedInt(Db(), key)) << key;
}

// What the store could not write by the time it closes (after the longer closing wait)
// is told, with how many changes: before, they went without a word.
TEST_F(KeyValueStoreTest, ClosingWhileLockedTellsWhatWasNotWritten) {
  std::optional<KeyValueStore> store(std::in_place, Db(), Heard());
  OtherWriter other(Db());
  store->SetInt("skill_boost", 3);
  store->SetInt("skill_shield", 1);
  EXPECT_TRUE(failing_.empty()) << "waiting for a lock is told only when it never ends";
  store.reset();
  ASSERT_EQ(failing_.size(), 1u);
  EXPECT_NE(failing_[0].find("stayed locked by another program: 2 changes were not written"), std::string::npos)
      << failing_[0];
}

// Anything but a regular file in the store's place (or in its journals'): SQLite would
// write into it, a device included, and opening a store with a FIFO for its rollback
// journal would wait for ever. The store does not open, keeps the run's changes in
// memory (the game reads its own writes back), says why, and at closing how much was
// lost; what stands there is left as it was.
TEST_F(KeyValueStoreTest, AStoreWhosePlaceHoldsNoFileKeepsItsChangesInMemoryAndSaysSo) {
  for (const torre::testing::ThingCase& c : torre::testing::ThingsASaveNeverWritesOver()) {
    SCOPED_TRACE(c.name);
    for (const char* suffix : {"", "-journal", "-wal"}) {
      SCOPED_TRACE(suffix);
      torre::testing::TempDir dir;
      const std::filesystem::path place = dir.path() / (std::string("prefs.sqlite3") + suffix);
      // SQLite only looks for a journal of a database that holds something.
      if (*suffix != '\0') KeyValueStore(dir.path() / "prefs.sqlite3").SetInt("vibracion", 1);
      if (!torre::testing::Make(c.thing, place)) GTEST_SKIP() << "device nodes cannot be made here (mknod refused)";
      const std::string before = torre::testing::Fingerprint(place);
      failing_.clear();
      {
        KeyValueStore store(dir.path() / "prefs.sqlite3", Heard());
        EXPECT_FALSE(store.isOpen());
        store.SetInt("ball_Dice", 1);
        EXPECT_EQ(store.GetInt("ball_Dice"), 1);
        ASSERT_EQ(failing_.size(), 1u);
        EXPECT_NE(failing_[0].find(place.string()), std::string::npos) << failing_[0];
      }
      ASSERT_EQ(failing_.size(), 2u) << "and at closing";
      EXPECT_NE(failing_[1].find("1 changes were not written"), std::string::npos) << failing_[1];
      EXPECT_EQ(torre::testing::Fingerprint(place), before);
    }
  }
}

// What another program reading the database sees of `key`: committed values only.
std::optional<std::int64_t> CommittedInt(const std::filesystem::path& path, const char* key) {
  // Uses a separate read-only connection, because the store's own connection would also see its
  // uncommitted changes.
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
  // SQLITE_STATIC makes SQLite use the caller's text without copying it, so `key` must stay valid
  // until the statement is finalized.
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  std::optional<std::int64_t> value;
  // A missing key gives no row and so an empty optional, which is distinct from a stored 0.
  if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

// A batch's writes are one transaction: read back at once, on the disk together at the
// outermost end, kept when the store closes inside one, single writes while locked.
TEST_F(KeyValueStoreTest, ABatchWritesTogetherAtItsOutermostEnd) {
  {
    KeyValueStore store(Db());
    store.BeginBatch();
    store.SetInt("ball_Sphere", 1);
    store.BeginBatch();
    store.SetInt("ball_Cubo", 0);
    // This closes only the inner batch; the nesting level is still one, so nothing is committed
    // yet.
    store.EndBatch();
    EXPECT_EQ(store.GetInt("ball_Cubo"), 0) << "the batch's own reads see it";
    EXPECT_FALSE(CommittedInt(Db(), "ball_Sphere")) << "not on the disk before the outermost end";
    store.EndBatch();
    EXPECT_EQ(CommittedInt(Db(), "ball_Sphere"), 1);
    EXPECT_EQ(CommittedInt(Db(), "ball_Cubo"), 0);

    store.BeginBatch();
    // The batch is left open on purpose: the store's destructor has to commit it.
    store.SetInt("skill_boost", 3);
  }  // closed inside a batch
  EXPECT_EQ(CommittedInt(Db(), "skill_boost"), 3);

  KeyValueStore store(Db());
  {
    OtherWriter other(Db());
    // The batch starts while another connection holds the lock, so it can't open its transaction
    // and the write is queued instead.
    store.BeginBatch();
    store.SetInt("skill_shield", 2);
    EXPECT_EQ(store.pendingWrites(), 1u) << "waits as a single write does";
  }
  store.EndBatch();
  store.SetInt("vibracion", 1);
  // By now the batch has ended and the lock is free, so the queued write and this one are both in
  // the database.
  EXPECT_EQ(store.pendingWrites(), 0u);
  EXPECT_EQ(CommittedInt(Db(), "skill_shield"), 2);
}

TEST_F(KeyValueStoreTest, StoresIntegersAndStringsByKey) {
  KeyValueStore store(Db());
  ASSERT_TRUE(store.isOpen());
  EXPECT_FALSE(store.GetInt("vibracion").has_value());
  store.SetInt("vibracion", 1);
  store.SetInt("min", std::numeric_limits<std::int32_t>::min());
  store.SetString("selected_ball", "Planeta_Tierra");
  store.SetString("vacío", "");
  EXPECT_EQ(store.GetInt("vibracion"), 1);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetString("selected_ball"), "Planeta_Tierra");
  // An empty string is a stored value and must not be mistaken for a missing key.
  EXPECT_EQ(store.GetString("vacío"), "");
  // A value of the other type is no value of this one.
  EXPECT_FALSE(store.GetString("vibracion").has_value());
  EXPECT_FALSE(store.GetInt("selected_ball").has_value());
  // Setting a string over an integer replaces the value and its type: the key remains, but the
  // integer read finds nothing.
  store.SetString("vibracion", "now text");
  EXPECT_FALSE(store.GetInt("vibracion").has_value());
  EXPECT_TRUE(store.HasKey("vibracion"));
  store.DeleteKey("vibracion");
  EXPECT_FALSE(store.HasKey("vibracion"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("selected_ball"));
}

TEST_F(KeyValueStoreTest, KeysNeverBecomeSql) {
  KeyValueStore store(Db());
  // Pasted into a statement, this key would end the string literal and drop the table. Bound as a
  // parameter it is just an odd name, and reading the value back shows that the table survived.
  const std::string hostile = "x'); DROP TABLE prefs; --";
  store.SetInt(hostile, 5);
  store.SetString("a\"b", "'; DELETE FROM prefs; --");
  EXPECT_EQ(store.GetInt(hostile), 5);
  EXPECT_EQ(store.GetString("a\"b"), "'; DELETE FROM prefs; --");
  EXPECT_FALSE(store.HasKey("x"));
}

TEST_F(KeyValueStoreTest, EveryWriteSurvivesReopeningInWriteAheadMode) {
  {
    KeyValueStore store(Db());
    store.SetInt("store_more_stars_calls", 3);
    store.SetString("store_more_stars_last_call", "03/14/2026 09:26:53");
  }
  // Check() returns an empty string for a sound database and a description of the problem
  // otherwise.
  EXPECT_TRUE(KeyValueStore::Check(Db()).empty());
  KeyValueStore again(Db());
  EXPECT_EQ(again.GetInt("store_more_stars_calls"), 3);
  EXPECT_EQ(again.GetString("store_more_stars_last_call"), "03/14/2026 09:26:53");
  // The log file is looked for while `again` is open, since SQLite normally removes it when the
  // last connection closes.
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "prefs.sqlite3-wal"));
}

// Saves rewrite their preferences many times a second while a slider moves; a value the
// key already holds must cost no write (and no flush), a new value or type must land.
TEST_F(KeyValueStoreTest, SettingWhatAKeyHoldsWritesNothing) {
  KeyValueStore store(Db());
  store.SetInt("vibracion", 1);
  store.SetString("selected_ball", "Bola");
  const std::filesystem::path wal = dir_.path() / "prefs.sqlite3-wal";
  // In write-ahead mode a commit is appended to the log, so its size shows whether anything was
  // written. Both keys are set beforehand, making the repeats in the loop true no-ops.
  const auto logged = std::filesystem::file_size(wal);
  for (int i = 0; i < 5; ++i) {
    store.SetInt("vibracion", 1);
    store.SetString("selected_ball", "Bola");
  }
  EXPECT_EQ(std::filesystem::file_size(wal), logged);
  store.SetInt("vibracion", 0);
  EXPECT_GT(std::filesystem::file_size(wal), logged);
  EXPECT_EQ(store.GetInt("vibracion"), 0);
  store.SetString("vibracion", "0");  // the same text, another type: replaced
  EXPECT_FALSE(store.GetInt("vibracion").has_value());
  EXPECT_EQ(store.GetString("vibracion"), "0");
}

TEST_F(KeyValueStoreTest, MovesACorruptDatabaseAsideAndStartsAnew) {
  {
    KeyValueStore store(Db());
    store.SetInt("skill_boost", 2);
  }
  std::ofstream(Db(), std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a');
  EXPECT_FALSE(KeyValueStore::Check(Db()).empty());
  KeyValueStore store(Db(), Heard());
  ASSERT_TRUE(store.isOpen());
  EXPECT_FALSE(store.HasKey("skill_boost"));
  store.SetInt("skill_shield", 1);
  EXPECT_EQ(store.GetInt("skill_shield"), 1);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("moved aside"), std::string::npos) << lines_[0];
  std::size_t aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
    aside += e.path().filename().string().starts_with("prefs.sqlite3.corrupt-") &&
             !e.path().filename().string().ends_with("-wal") && !e.path().filename().string().ends_with("-shm");
  }
  EXPECT_EQ(aside, 1u);
  ASSERT_EQ(keptAside_.size(), 1u) << "the player is told";
  EXPECT_TRUE(std::filesystem::exists(keptAside_[0]));
  EXPECT_TRUE(failing_.empty());
  EXPECT_TRUE(KeyValueStore::Check(Db()).empty());
}

TEST_F(KeyValueStoreTest, CheckNamesWhatIsWrong) {
  EXPECT_NE(KeyValueStore::Check(dir_.path() / "absent.sqlite3"), "");
  // The text starts like SQLite's header but has a comma where a zero byte belongs, so a loose
  // comparison of the beginning isn't enough.
  std::ofstream(Db(), std::ios::binary) << "SQLite format 3, or so it says";
  EXPECT_NE(KeyValueStore::Check(Db()).find("not a database"), std::string::npos) << KeyValueStore::Check(Db());
}

// PlayerPrefs has no path of its own, so changing the data directory must make it leave one
// database and open another.
TEST_F(KeyValueStoreTest, PlayerPrefsFollowsTheDataDirectory) {
  torre::testing::TempDir other;
  DataDirectory::Set(dir_.path());
  PlayerPrefs::SetInt("selected", 4);
  PlayerPrefs::SetString("selected_ball", "Dice");
  EXPECT_EQ(PlayerPrefs::GetInt("selected"), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("absent", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("selected_ball"), "Dice");
  // The key holds an integer, so reading it as a string yields the given default and not "4".
  EXPECT_EQ(PlayerPrefs::GetString("selected", "default"), "default");
  DataDirectory::Set(other.path());
  EXPECT_FALSE(PlayerPrefs::HasKey("selected"));
  EXPECT_TRUE(std::filesystem::exists(other.path() / "prefs.sqlite3"));
  DataDirectory::Set(dir_.path());
  // Going back finds the value again, so switching folders closed the first store without losing
  // its writes.
  EXPECT_EQ(PlayerPrefs::GetInt("selected"), 4);
  PlayerPrefs::DeleteKey("selected");
  EXPECT_FALSE(PlayerPrefs::HasKey("selected"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("selected_ball"));
  // The store is static and outlives the test, so it is closed before its temporary folder is
  // removed, and the override is then cleared for the tests that follow.
  PlayerPrefs::Close();
  DataDirectory::Set({});
}

// With the save worker's thread running: reads see every change at once, the changes
// reach the disk in the order asked for (a clear before what follows it), a locked
// store's wait is the thread's, not the caller's, and what it has to say is heard on the main thread.
TEST_F(KeyValueStoreTest, PlayerPrefsCommitOnTheSaveWorkerAndTellOnTheMainThread) {
  DataDirectory::Set(dir_.path());
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> toldOn;
  PlayerPrefs::SetHealthListener(
      {[&](const std::string&) { toldOn.push_back(std::this_thread::get_id()); }, [&] { toldOn.push_back({}); }, {}});
  SaveWorker& worker = SaveWorker::Shared();
  worker.Start();
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "two");
  {
    PlayerPrefs::Batch batch;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("c", 3);
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
  worker.Drain();
  {
    KeyValueStore disk(Db());
    EXPECT_EQ(disk.Entries(), (std::map<std::string, KeyValueStore::Value, std::less<>>{{"c", 3}}));
  }
  {
    OtherWriter other(Db());
    HeldWorker held(worker);  // the writes below return with the thread held: none is on the caller's path
    for (int i = 0; i < 51; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), i);
    EXPECT_EQ(PlayerPrefs::GetInt("k50"), 50);
    held.gate->Open();
    worker.Drain();  // the thread's try met the lock: the changes wait
    EXPECT_FALSE(KeyValueStore(Db()).HasKey("k50"));
  }
  PlayerPrefs::RetryWaitingWrites();  // the lock let go: a frame's try writes what waited
  worker.Drain();
  EXPECT_EQ(KeyValueStore(Db()).GetInt("k50"), 50);

  // A full disk met on the worker's thread is told on this one, at the frame's Deliver.
  {
    FullDisk full;
    PlayerPrefs::SetString("d", std::string(4096, 'd'));
    worker.Drain();
  }
  EXPECT_EQ(PlayerPrefs::GetString("d").size(), 4096u) << "kept in memory";
  ASSERT_EQ(toldOn.size(), 1u);
  EXPECT_EQ(toldOn.front(), mainThread);
  worker.Stop();
  PlayerPrefs::SetHealthListener({});
  PlayerPrefs::Close();
  DataDirectory::Set({});
}

}  // namespace
}  // namespace platform
