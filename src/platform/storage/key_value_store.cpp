/*
 * Keeps integer and string preferences in one SQLite table and queues the writes that meet another
 * program's lock. Single-key reads look in `pending_` before the database, so a caller sees its
 * own waiting changes. A write first flushes the queue, then goes to the table, or joins the queue
 * if the database is busy. Run wraps the steps on prepared statements: a corrupt file is moved
 * aside, a new one opened and the step repeated. Batches nest, with one transaction around the
 * outermost pair.
 */
#include "platform/storage/key_value_store.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/storage/data_written.h"

namespace platform {
namespace {

// `value` has no declared type, so SQLite stores it unconverted: the string "15" stays text, and
// GetInt does not find it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

[[nodiscard]] bool IsCorrupt(int rc) {
  int primary = rc & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another connection holds the lock the step needed.
[[nodiscard]] bool IsBusy(int rc) {
  // Extended codes carry detail above the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF
  // gives 5, SQLITE_BUSY.
  int primary = rc & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

[[nodiscard]] bool IsError(int rc) {
  return rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE;
}

// Resets a statement and drops its bindings when the caller is done with it.
class Use {
 public:
  explicit Use(sqlite3_stmt* s) : s_(s) {}
  ~Use() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  int BindKey(std::string_view key) {
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so the key's bytes must
    // outlive this Use.
    return sqlite3_bind_text(s_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
  int Step() { return sqlite3_step(s_); }
  [[nodiscard]] sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

// Owns one connection and its statements. A Db abandoned halfway through Open is freed the same
// way, since finalizing or closing null does nothing.
struct KeyValueStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  ~Db() {
    for (sqlite3_stmt* s : {get, set, remove, removeAll}) sqlite3_finalize(s);
    sqlite3_close_v2(handle);
  }

  [[nodiscard]] std::string error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

  // Opens `path` as a store; on failure `rc` holds the result code and `error` the reason.
  static std::unique_ptr<Db> Open(const std::filesystem::path& path, int& rc, std::string& error) {
    auto db = std::make_unique<Db>();
    auto fail = [&](int code, std::string why) {
      rc = code;
      error = std::move(why);
      return nullptr;
    };
    rc = sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db->error());
    sqlite3_busy_timeout(db->handle, kOpenCloseBusyMilliseconds);
    // With synchronous FULL in WAL mode, a commit is flushed to disk before it returns. The schema
    // statement leaves an existing prefs table as it is, whatever its columns.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
      if ((rc = sqlite3_exec(db->handle, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc, db->error());
    }
    std::string check;
    rc = sqlite3_exec(
        db->handle, "PRAGMA quick_check",
        [](void* out, int, char** row, char**) {
          if (row[0]) static_cast<std::string*>(out)->assign(row[0]);
          return 0;
        },
        &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db->error());
    // Reported as SQLITE_CORRUPT so that KeyValueStore::Open moves the file aside.
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);
    struct {
      sqlite3_stmt** statement;
      const char* sql;
    } statements[] = {
        {&db->get, "SELECT value FROM prefs WHERE key = ?1"},
        // A key set to what it already holds (the same type and value) writes nothing,
        // so saving the preferences with every change of a slider costs no flush to disk.
        {&db->set,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value "
         "WHERE value IS NOT excluded.value OR typeof(value) IS NOT typeof(excluded.value)"},
        {&db->remove, "DELETE FROM prefs WHERE key = ?1"},
        {&db->removeAll, "DELETE FROM prefs"},
    };
    for (auto& s : statements) {
      if ((rc = sqlite3_prepare_v3(db->handle, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr)) !=
          SQLITE_OK) {
        // A prefs table of someone else's making is no store of ours either.
        return fail(SQLITE_CORRUPT, db->error());
      }
    }
    sqlite3_busy_timeout(db->handle, kBusyMilliseconds);  // from here on the caller may be drawing frames
    return db;
  }
};

KeyValueStore::KeyValueStore(std::filesystem::path path) : path_(std::move(path)) {
  Open();
}

KeyValueStore::~KeyValueStore() {
  CommitBatch();  // closing would roll it back
  if (pending_.empty() || !db_) return;
  // This is the queue's last chance, so it gets the same waiting time as opening does.
  sqlite3_busy_timeout(db_->handle, kOpenCloseBusyMilliseconds);
  if (!FlushPending()) {
    Debug::LogError("KeyValueStore: " + path_.string() + " stayed locked by another program; " +
                    std::to_string(pending_.size()) + " changes could not be written");
  }
}

bool KeyValueStore::isOpen() const {
  return db_ != nullptr;
}

// Tries again only after corruption; a locked or forbidden file stays where it is. While `db_` is
// null, reads find nothing and writes are dropped, not queued.
void KeyValueStore::Open() {
  int rc = SQLITE_OK;
  std::string error;
  db_ = Db::Open(path_, rc, error);
  if (db_) return;
  if (IsCorrupt(rc)) {
    MoveAside(error);
    db_ = Db::Open(path_, rc, error);
    if (db_) return;
  }
  Debug::LogError("KeyValueStore: cannot open " + path_.string() + " (" + error + "); preferences are not kept");
}

void KeyValueStore::MoveAside(const std::string& reason) {
  db_.reset();
  std::string aside = path_.string() + ".corrupt-" + Timestamp();
  // Two moves within one second would share a name, so the second gets "-2" and the next "-3".
  for (int n = 2; std::filesystem::exists(aside); ++n)
    aside = path_.string() + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  // The journal files belong to the broken database; a fresh one must not replay them.
  for (const char* suffix : {"-wal", "-shm"}) {
    // The journals take the new name plus their suffix, so SQLite can still pair them with the
    // broken file.
    std::filesystem::path journal = path_.string() + suffix;
    std::error_code ignored;
    if (std::filesystem::exists(journal, ignored)) std::filesystem::rename(journal, aside + suffix, ignored);
  }
  if (ec) {
    Debug::LogError("KeyValueStore: " + path_.string() + " is unreadable (" + reason +
                    ") and could not be moved aside (" + ec.message() + ")");
    return;
  }
  Debug::LogWarning("KeyValueStore: " + path_.string() + " was unreadable (" + reason + "); moved aside to " + aside +
                    " and started anew");
}

// Runs `step` and tells whether it succeeded. After corruption `step` runs again on the reopened
// database, so it must clear or reassign its results each time. It must also release its
// statements before returning, because MoveAside destroys the Db that owns them.
template <class Step>
bool KeyValueStore::Run(std::string_view what, Step&& step) {
  if (!db_) return false;
  int rc = step(*db_);
  if (IsCorrupt(rc)) {
    MoveAside(db_->error());
    Open();
    if (!db_) return false;
    rc = step(*db_);
  }
  if (IsError(rc)) {
    Debug::LogError("KeyValueStore: " + std::string(what) + " failed: " + db_->error());
    return false;
  }
  return true;
}

// Gives nothing for a missing key, another type or a failed read. A waiting change decides alone:
// a queued deletion or string hides an integer still in the table.
std::optional<std::int32_t> KeyValueStore::GetInt(std::string_view key) {
  if (auto waiting = pending_.find(key); waiting != pending_.end()) {
    const Pending& value = waiting->second;
    if (value && std::holds_alternative<std::int32_t>(*value)) return std::get<std::int32_t>(*value);
    return std::nullopt;
  }
  std::optional<std::int32_t> result;
  Run("reading " + std::string(key), [&](Db& db) {
    result.reset();
    Use use(db.get);
    use.BindKey(key);
    int rc = use.Step();
    if (rc == SQLITE_ROW && sqlite3_column_type(db.get, 0) == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(db.get, 0);
      // SQLite integers have 64 bits: a stored 3000000000 gives nothing instead of wrapping to a
      // negative number.
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
        result = static_cast<std::int32_t>(v);
      }
    }
    return rc;
  });
  return result;
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) {
  if (auto waiting = pending_.find(key); waiting != pending_.end()) {
    const Pending& value = waiting->second;
    if (value && std::holds_alternative<std::string>(*value)) return std::get<std::string>(*value);
    return std::nullopt;
  }
  std::optional<std::string> result;
  Run("reading " + std::string(key), [&](Db& db) {
    result.reset();
    Use use(db.get);
    use.BindKey(key);
    int rc = use.Step();
    if (rc == SQLITE_ROW && sqlite3_column_type(db.get, 0) == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(db.get, 0));
      // The byte count keeps a string with zero bytes inside whole, and the copy is made before
      // `use` resets the row.
      result.emplace(text, static_cast<std::size_t>(sqlite3_column_bytes(db.get, 0)));
    }
    return rc;
  });
  return result;
}

// The type does not matter here, so a key can exist while GetInt and GetString both give nothing.
bool KeyValueStore::HasKey(std::string_view key) {
  if (auto waiting = pending_.find(key); waiting != pending_.end()) return waiting->second.has_value();
  bool found = false;
  Run("reading " + std::string(key), [&](Db& db) {
    Use use(db.get);
    use.BindKey(key);
    int rc = use.Step();
    found = rc == SQLITE_ROW;
    return rc;
  });
  return found;
}

std::map<std::string, KeyValueStore::Value, std::less<>> KeyValueStore::Entries() {
  std::map<std::string, Value, std::less<>> entries;
  Run("reading every key", [&](Db& db) {
    entries.clear();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.handle, "SELECT key, value FROM prefs", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(raw);
      if (rc != SQLITE_ROW) break;
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)),
                      static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
      if (sqlite3_column_type(raw, 1) == SQLITE_TEXT) {
        entries.emplace(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1)),
                                                    static_cast<std::size_t>(sqlite3_column_bytes(raw, 1))));
      } else if (sqlite3_column_type(raw, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(raw, 1);
        // What GetInt cannot read is not there for the game either.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
          entries.emplace(std::move(key), static_cast<std::int32_t>(v));
        }
      }
    }
    return rc;
  });
  // Waiting changes are laid over the table: a=1, b=2 with b's deletion and c=3 waiting gives a=1,
  // c=3.
  for (const auto& [key, value] : pending_) {
    if (value) {
      entries.insert_or_assign(key, *value);
    } else {
      entries.erase(key);
    }
  }
  return entries;
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
  Write(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
  Write(key, std::nullopt);
}

void KeyValueStore::DeleteAll() {
  // Queued changes are older than this deletion; if they stayed, a later flush would bring their
  // keys back.
  pending_.clear();
  const bool done = Run("deleting every key", [&](Db& db) {
    Use use(db.removeAll);
    return use.Step();
  });
  if (done) NotifyDataWritten();
}

// Each call counts, even one that starts no transaction, so each needs its EndBatch. If the queue
// is still blocked or BEGIN fails, the batch goes on without a transaction and its writes are made
// singly or queued.
void KeyValueStore::BeginBatch() {
  if (batchDepth_++ > 0 || !db_ || !FlushPending()) return;
  // IMMEDIATE asks for the write lock now, so another program's lock is met here and not at the
  // batch's first write.
  inTransaction_ = sqlite3_exec(db_->handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void KeyValueStore::EndBatch() {
  if (batchDepth_ > 0 && --batchDepth_ == 0) CommitBatch();
}

void KeyValueStore::CommitBatch() {
  if (!std::exchange(inTransaction_, false) || !db_) return;
  // A database found corrupt on the way was reopened: its writes went one by one.
  if (sqlite3_get_autocommit(db_->handle)) return;
  if (sqlite3_exec(db_->handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Debug::LogError("KeyValueStore: writing a batch to " + path_.string() + " failed: " + db_->error());
    // A failed COMMIT can leave the transaction open, and later writes would join it; rolling back
    // gives up the whole batch.
    sqlite3_exec(db_->handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  NotifyDataWritten();
}

// Older changes must go first: if they are still blocked, the new one is queued untried, replacing
// any that waits for the same key. Errors other than a lock are logged by Run and the change is
// not queued.
void KeyValueStore::Write(std::string_view key, Pending value) {
  if (FlushPending() && !IsBusy(WriteNow(std::string(key), value))) return;
  pending_.insert_or_assign(std::string(key), std::move(value));
  // Raised until FlushPending gets through the queue, so one long lock is warned of once.
  if (!std::exchange(toldLocked_, true)) {
    Debug::LogWarning("KeyValueStore: " + path_.string() +
                      " is locked by another program; changes are kept and written once it is free");
  }
}

// An entry leaves the queue once its write is not busy, even if it failed for another reason. With
// three waiting and the second busy, the first is gone and two stay; the third is not tried, which
// spares another wait.
bool KeyValueStore::FlushPending() {
  for (auto waiting = pending_.begin(); waiting != pending_.end(); waiting = pending_.erase(waiting)) {
    if (IsBusy(WriteNow(waiting->first, waiting->second))) return false;
  }
  toldLocked_ = false;
  return true;
}

// Returns SQLite's own code, caught in `rc` because Run gives only a bool. With no database open
// it stays SQLITE_OK, so Write does not queue the change.
int KeyValueStore::WriteNow(const std::string& key, const Pending& value) {
  int rc = SQLITE_OK;
  // A locked database is no failure here: the caller keeps the write for later.
  Run((value ? "writing " : "deleting ") + key, [&](Db& db) {
    sqlite3_stmt* statement = value ? db.set : db.remove;
    Use use(statement);
    use.BindKey(key);
    if (value) {
      if (const auto* number = std::get_if<std::int32_t>(&*value)) {
        sqlite3_bind_int64(statement, 2, *number);
      } else {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    rc = use.Step();
    // SQLITE_DONE keeps Run from logging the lock as an error, while `rc` still carries the busy
    // code to the caller.
    return IsBusy(rc) ? SQLITE_DONE : rc;
  });
  // Inside a batch the write is heard of at its commit.
  if (rc == SQLITE_DONE && !inTransaction_) NotifyDataWritten();
  return rc;
}

// Examines `path` over a connection of its own and returns the first problem met, or an empty
// text. Opened read-only, a missing file is an error and is not created.
std::string KeyValueStore::Check(const std::filesystem::path& path) {
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> owner(handle, &sqlite3_close_v2);
  if (rc != SQLITE_OK) return handle ? sqlite3_errmsg(handle) : "cannot open";
  std::string check;
  rc = sqlite3_exec(
      handle, "PRAGMA quick_check",
      [](void* out, int, char** row, char**) {
        if (row[0]) static_cast<std::string*>(out)->assign(row[0]);
        return 0;
      },
      &check, nullptr);
  if (rc != SQLITE_OK) return sqlite3_errmsg(handle);
  if (check != "ok") return "integrity check: " + check;
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(handle,
                          "SELECT count(*) FROM prefs WHERE typeof(key) != 'text' OR "
                          "typeof(value) NOT IN ('integer', 'text')",
                          -1, &raw, nullptr);
  // Declared after `owner`, so the statement is finalized before the connection closes.
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
  if (rc != SQLITE_OK) return std::string("not a preferences database: ") + sqlite3_errmsg(handle);
  rc = sqlite3_step(raw);
  if (rc != SQLITE_ROW) return sqlite3_errmsg(handle);
  if (sqlite3_int64 odd = sqlite3_column_int64(raw, 0); odd > 0) {
    return std::to_string(odd) + " entries hold neither an integer nor a string";
  }
  return {};
}

}  // namespace platform
