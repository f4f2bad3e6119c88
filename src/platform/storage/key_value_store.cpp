/*
 * Keeps integer and text preferences in an SQLite table and holds in memory the changes that
 * cannot be written yet. A change first joins the waiting ones and is then flushed; once written
 * it leaves them, passing into the batch's record while a transaction is open. A commit drops that
 * record, and a rollback returns it to the waiting changes. Reads consult the waiting changes
 * before the table, so callers see their latest values even while another program holds the lock.
 * A database found corrupt is moved aside and a new one is started in its place.
 */
#include "platform/storage/key_value_store.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/storage/data_written.h"
#include "platform/storage/save_target.h"
#include "platform/storage/set_aside.h"

namespace platform {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

[[nodiscard]] bool IsCorrupt(int rc) {
  // Extended result codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
  // 0xFF is 11, SQLITE_CORRUPT.
  int primary = rc & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another connection holds the lock the step needed.
[[nodiscard]] bool IsBusy(int rc) {
  int primary = rc & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A busy code counts as an error here too, so Run asks IsBusy first.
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
    // SQLITE_STATIC makes no copy: the key's bytes must stay alive and unchanged until the
    // bindings are cleared in the destructor.
    return sqlite3_bind_text(s_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
  int Step() { return sqlite3_step(s_); }
  [[nodiscard]] sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

}  // namespace

std::string KeyValueStore::RefusedPlace(const std::filesystem::path& path) {
  const SaveTarget database = InspectSaveTarget(path);
  if (!database.writable()) return path.string() + " is " + database.Describe();
  for (const char* suffix : kJournalSuffixes) {
    // Built from the resolved path, so for a link the journals checked are those beside the file
    // it leads to.
    const std::filesystem::path journal = database.resolved.string() + suffix;
    if (const SaveTarget there = InspectSaveTarget(journal); !there.writable()) {
      return journal.string() + " is " + there.Describe();
    }
  }
  return {};
}

struct KeyValueStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  // Also cleans up after an Open that failed halfway: finalizing a null statement or closing a
  // null handle does nothing. Statements go before the connection they belong to.
  ~Db() {
    for (sqlite3_stmt* s : {get, set, remove, removeAll}) sqlite3_finalize(s);
    sqlite3_close_v2(handle);
  }

  [[nodiscard]] std::string error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

  // Opens `path` as a store, waiting for other programs' locks as `wait` allows; on
  // failure `rc` holds the result code and `error` the reason.
  static std::unique_ptr<Db> Open(const std::filesystem::path& path, LockWait& wait, int& rc, std::string& error) {
    auto db = std::make_unique<Db>();
    auto fail = [&](int code, std::string why) {
      rc = code;
      error = std::move(why);
      return nullptr;
    };
    rc = sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db->error());
    // Set before the first statement, since switching to WAL or making the table may already meet
    // another program's lock. SQLite keeps the address of wait, so it must outlive the handle.
    sqlite3_busy_handler(db->handle, &KeyValueStore::OnBusy, &wait);
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
      if ((rc = sqlite3_exec(db->handle, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc, db->error());
    }
    std::string check;
    rc = sqlite3_exec(
        db->handle, "PRAGMA quick_check",
        [](void* out, int, char** row, char**) {
          // Each row overwrites the one before, so a damaged database leaves its last complaint
          // here. A sound one gives the single row "ok".
          if (row[0]) static_cast<std::string*>(out)->assign(row[0]);
          return 0;
        },
        &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db->error());
    // Reported as corruption so that the caller moves the file aside, just as for a code SQLite
    // returned itself.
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
    return db;
  }
};

// SQLite calls this each time a lock is in the way; returning 0 makes it give up with a busy code.
// With a budget of 3 and nothing waited yet, three sleeps of about a millisecond follow and the
// fourth call gives up. The count is not reset between statements, so during one locked spell
// later attempts fail at once instead of stalling the caller again.
int KeyValueStore::OnBusy(void* context, int /*calls*/) {
  auto& wait = *static_cast<LockWait*>(context);
  if (wait.waited >= wait.budget) return 0;
  sqlite3_sleep(1);
  ++wait.waited;
  ++wait.total;
  return 1;
}

KeyValueStore::KeyValueStore(std::filesystem::path path, Health health)
    : path_(std::move(path)), health_(std::move(health)) {
  lockWait_.budget = kOpenCloseBusyMilliseconds;
  Open();
  lockWait_.budget = kBusyMilliseconds;  // from here on the caller may be drawing frames
  // Time spent waiting while opening is not charged to the first access afterwards.
  lockWait_.waited = 0;
}

KeyValueStore::~KeyValueStore() {
  CommitBatch();  // closing would roll it back
  // A failed commit has put the batch back among the waiting changes, so they are counted here and
  // get one last try with the longer wait.
  if (pendingWrites() == 0) return;
  lockWait_.budget = kOpenCloseBusyMilliseconds;
  lockWait_.waited = 0;
  if (Flush()) return;
  // Flush records lasting failures in toldFailing_ but not locks, so an empty text means a lock
  // stood in the way, either of the open database or of opening it.
  std::string why = toldFailing_;
  if (why.empty()) why = db_ ? path_.string() + " stayed locked by another program" : openError_;
  const std::string reason = why + ": " + std::to_string(pendingWrites()) + " changes were not written";
  Debug::LogError("KeyValueStore: " + reason);
  if (health_.failing) health_.failing(reason);
}

bool KeyValueStore::isOpen() const {
  return db_ != nullptr;
}

void KeyValueStore::Open() {
  if (std::string refused = RefusedPlace(path_); !refused.empty()) {
    openError_ = std::move(refused) + ", never written over";
    Stuck(SQLITE_CANTOPEN, openError_);
    return;
  }
  int rc = SQLITE_OK;
  std::string error;
  db_ = Db::Open(path_, lockWait_, rc, error);
  // One fresh start only: if the file could not be moved away, the second try meets it again and
  // its failure is reported below.
  if (!db_ && IsCorrupt(rc)) {
    MoveAside(error);
    db_ = Db::Open(path_, lockWait_, rc, error);
  }
  // Flush opens the store again only after a busy failure. After other failures the changes stay
  // in memory.
  openBusy_ = !db_ && IsBusy(rc);
  if (db_) {
    openError_.clear();
    return;
  }
  openError_ = "cannot open " + path_.string() + " (" + error + ")";
  Stuck(rc, openError_);
}

void KeyValueStore::MoveAside(const std::string& reason) {
  // Closed before the file is renamed, or the open connection would go on using the database under
  // its new name.
  db_.reset();
  std::filesystem::path aside;
  try {
    aside = SetAside(path_, "corrupt");
  } catch (const std::system_error& e) {
    Debug::LogError("KeyValueStore: " + path_.string() + " is unreadable (" + reason +
                    ") and could not be moved aside (" + e.code().message() + ")");
    return;
  }
  // The journals belong to the broken database; a fresh one must not replay them.
  for (const char* suffix : kJournalSuffixes) {
    std::filesystem::path journal = path_.string() + suffix;
    std::error_code ignored;
    if (std::filesystem::exists(journal, ignored)) std::filesystem::rename(journal, aside.string() + suffix, ignored);
  }
  Debug::LogWarning("KeyValueStore: " + path_.string() + " was unreadable (" + reason + "); moved aside to " +
                    aside.string() + " and started anew");
  if (health_.keptAside) health_.keptAside(aside.string(), reason);
}

// Runs step on the open database and returns true when it ended without an error. After corruption
// step runs a second time, on the new database, so it must discard what its first run gathered.
// False covers a closed store, a lock and a failure alike; callers that need to tell them apart
// keep the code from inside step.
template <class Step>
bool KeyValueStore::Run(std::string_view what, Step&& step) {
  if (!db_) return false;
  int rc = step(*db_);
  if (IsCorrupt(rc)) {
    KeepBatchWaiting();  // the transaction went with the broken database
    // The error text is copied into a temporary string before the call, so it outlives the
    // connection that MoveAside closes.
    MoveAside(db_->error());
    Open();
    if (!db_) return false;
    rc = step(*db_);
  }
  if (IsBusy(rc)) return false;  // the caller keeps its change waiting
  if (IsError(rc)) {
    Debug::LogError("KeyValueStore: " + std::string(what) + " failed: " + db_->error());
    return false;
  }
  // A locked spell lasts while changes wait; an access that got through without one
  // ends it, and the next lock gets the whole wait again.
  if (!locked_) lockWait_.waited = 0;
  return true;
}

// Null means the table has the answer; an empty optional means the key is deleted, though the
// table may still hold it. With a clear waiting and "volume" set to 5 since, "volume" gives 5 and
// other keys give the empty one. The waiting changes are searched first because they are newer
// than the clear.
const KeyValueStore::Pending* KeyValueStore::Waiting(std::string_view key) const {
  static const Pending kDeleted;
  if (auto waiting = pending_.find(key); waiting != pending_.end()) return &waiting->second;
  return clearWaiting_ ? &kDeleted : nullptr;
}

// Gives nothing for a missing key, a value of another type or a failed read. Changes in an open
// batch need no special care, since a connection sees its own uncommitted writes.
std::optional<std::int32_t> KeyValueStore::GetInt(std::string_view key) {
  if (const Pending* value = Waiting(key)) {
    if (*value && std::holds_alternative<std::int32_t>(**value)) return std::get<std::int32_t>(**value);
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
      // SQLite integers have 64 bits; a stored 2147483648 is treated as absent rather than wrapped
      // to a negative number.
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
        result = static_cast<std::int32_t>(v);
      }
    }
    return rc;
  });
  return result;
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) {
  if (const Pending* value = Waiting(key)) {
    if (*value && std::holds_alternative<std::string>(**value)) return std::get<std::string>(**value);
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
      // The length is passed explicitly so that text with a zero byte inside comes back whole. The
      // copy is made before use resets the statement, which would invalidate the pointer.
      result.emplace(text, static_cast<std::size_t>(sqlite3_column_bytes(db.get, 0)));
    }
    return rc;
  });
  return result;
}

bool KeyValueStore::HasKey(std::string_view key) {
  // A waiting deletion answers false even if the row is still in the table.
  if (const Pending* value = Waiting(key)) return value->has_value();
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
  // With a clear waiting, the rows on disk already count as deleted, so only the waiting changes
  // are listed.
  if (!clearWaiting_) {
    Run("reading every key", [&](Db& db) {
      entries.clear();
      sqlite3_stmt* raw = nullptr;
      int rc = sqlite3_prepare_v2(db.handle, "SELECT key, value FROM prefs", -1, &raw, nullptr);
      std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
      // A successful prepare enters the loop with SQLITE_OK. It leaves with SQLITE_DONE or an
      // error code, which Run then judges; a failed prepare skips it and passes on its own code.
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
  }
  // Waiting changes overlay the table: rows a=1 and b=2 with a waiting deletion of a and a waiting
  // c=3 give b=2 and c=3.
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
  // Changes made before the clear no longer matter, waiting or batched. Left in place, they would
  // be written after the clear and bring their keys back.
  pending_.clear();
  batched_.clear();
  clearWaiting_ = true;
  Flush();
}

void KeyValueStore::BeginBatch() {
  // Only the outermost call starts a transaction, but the depth is counted even when none can
  // start, so that each EndBatch finds its match. Older waiting changes are flushed first; while
  // they cannot be written, no transaction is opened.
  if (batchDepth_++ > 0 || !db_ || !Flush()) return;
  // IMMEDIATE takes the write lock now, so waiting for another program happens here and not at a
  // write in the middle of the batch.
  const int rc = sqlite3_exec(db_->handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  inTransaction_ = rc == SQLITE_OK;
  if (!inTransaction_) Stuck(rc, "starting a batch in " + path_.string() + ": " + db_->error());
}

void KeyValueStore::EndBatch() {
  // A call without a matching BeginBatch is ignored and cannot push the depth below zero.
  if (batchDepth_ > 0 && --batchDepth_ == 0) CommitBatch();
}

void KeyValueStore::CommitBatch() {
  if (!inTransaction_) return;
  // A transaction SQLite ended on its own (a full disk) took the batch's changes along.
  if (!db_ || sqlite3_get_autocommit(db_->handle)) return KeepBatchWaiting();
  const int rc = sqlite3_exec(db_->handle, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // The message is taken before the rollback, which would replace the connection's last error.
    const std::string reason = "writing a batch to " + path_.string() + " failed: " + db_->error();
    sqlite3_exec(db_->handle, "ROLLBACK", nullptr, nullptr, nullptr);
    KeepBatchWaiting();
    Stuck(rc, reason);
    return;
  }
  inTransaction_ = false;
  batched_.clear();
  batchCleared_ = false;
  NotifyDataWritten();
}

void KeyValueStore::KeepBatchWaiting() {
  // Does nothing outside a transaction, so callers need not check first.
  if (!std::exchange(inTransaction_, false)) return;
  // A change made since waits already and is the newer one.
  for (auto& [key, value] : batched_) pending_.try_emplace(key, std::move(value));
  batched_.clear();
  if (std::exchange(batchCleared_, false)) clearWaiting_ = true;
}

void KeyValueStore::Write(std::string_view key, Pending value) {
  // Stored before any attempt to write, so a failure loses nothing. A newer value replaces the one
  // waiting for the same key, and only the last is written.
  pending_.insert_or_assign(std::string(key), std::move(value));
  Flush();
}

void KeyValueStore::RetryWaitingWrites() {
  // Only a lock is retried here; after another failure the next write, batch start or the
  // destructor tries again.
  if (locked_) Flush();
}

// Returns true only when nothing is left waiting. A failure leaves the changes in memory and has
// been passed to Stuck.
bool KeyValueStore::Flush() {
  if (pendingWrites() == 0) return true;
  if (!db_ && openBusy_) Open();
  if (!db_) {
    Stuck(openBusy_ ? SQLITE_BUSY : SQLITE_CANTOPEN, openError_);
    return false;
  }
  // Many waiting changes (a lock that let go of a whole frame's worth) go in as one
  // transaction: one sync, not one each.
  const bool together = !inTransaction_ && pendingWrites() > 1;
  if (together) {
    const int rc = sqlite3_exec(db_->handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      Stuck(rc, "writing to " + path_.string() + " failed: " + db_->error());
      return false;
    }
    inTransaction_ = true;
  }
  if (!WriteWaiting()) {
    // The open transaction (this one, or a batch's) goes back whole: its changes wait again.
    if (inTransaction_ && db_ && !sqlite3_get_autocommit(db_->handle)) {
      sqlite3_exec(db_->handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // This also ends the batch's transaction, so later writes of the same batch no longer run
    // inside it.
    KeepBatchWaiting();
    return false;
  }
  if (together) CommitBatch();
  // CommitBatch returns nothing; a failed commit shows up as changes waiting again.
  if (pendingWrites() > 0) return false;
  Unstuck();
  return true;
}

bool KeyValueStore::WriteWaiting() {
  const auto reason = [&](const std::string& what) {
    return what + " in " + path_.string() + " failed: " + (db_ ? db_->error() : openError_);
  };
  // The clear goes before the keys because the waiting changes were made after it; the other way
  // round it would delete them.
  if (clearWaiting_) {
    int rc = SQLITE_OK;
    Run("deleting every key", [&](Db& db) {
      Use use(db.removeAll);
      return rc = use.Step();
    });
    if (rc != SQLITE_DONE) {
      Stuck(rc, reason("deleting every key"));
      return false;
    }
    clearWaiting_ = false;
    if (inTransaction_) {
      // Remembered so that a rollback brings the clear back too, along with the changes made after
      // it.
      batchCleared_ = true;
    } else {
      NotifyDataWritten();
    }
  }
  // From the first each time: a database found corrupt on the way puts its batch back.
  while (!pending_.empty()) {
    const auto waiting = pending_.begin();
    const int rc = WriteNow(waiting->first, waiting->second);
    if (rc != SQLITE_DONE) {
      Stuck(rc, reason("writing " + waiting->first));
      return false;
    }
    // Inside a transaction the change is on the disk only once it commits.
    if (inTransaction_) batched_.insert_or_assign(waiting->first, std::move(waiting->second));
    // Erased only after the write succeeded, so a failed change is still first in line at the next
    // flush.
    pending_.erase(waiting);
  }
  return true;
}

int KeyValueStore::WriteNow(const std::string& key, const Pending& value) {
  // Run returns only true or false, so the lambda stores SQLite's own code here for the caller to
  // tell a lock from a failure.
  int rc = SQLITE_CANTOPEN;  // stays so when the database is not open
  Run((value ? "writing " : "deleting ") + key, [&](Db& db) {
    // An empty value is a deletion, and that statement takes only the key. The second parameter is
    // bound for the other one alone.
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
    return rc = use.Step();
  });
  // Inside a batch the write is heard of at its commit.
  if (rc == SQLITE_DONE && !inTransaction_) NotifyDataWritten();
  return rc;
}

void KeyValueStore::Stuck(int rc, const std::string& reason) {
  // Any other failure clears the flag, which keeps RetryWaitingWrites from repeating it.
  locked_ = IsBusy(rc);
  if (locked_) {
    if (!std::exchange(toldLocked_, true)) {
      Debug::LogWarning("KeyValueStore: " + path_.string() +
                        " is locked by another program; changes are kept and written once it is free");
    }
    return;
  }
  // Only the first lasting failure is logged and passed on; further ones stay quiet until Unstuck
  // clears the text.
  if (!toldFailing_.empty()) return;
  toldFailing_ = reason;
  Debug::LogError("KeyValueStore: " + reason + "; changes are kept in memory and tried again");
  if (health_.failing) health_.failing(reason);
}

void KeyValueStore::Unstuck() {
  locked_ = false;
  toldLocked_ = false;
  lockWait_.waited = 0;
  if (toldFailing_.empty()) return;
  // Cleared before the callback, so a new failure met inside it is reported again. A spell that
  // was only locked ends without calling recovered.
  toldFailing_.clear();
  if (health_.recovered) health_.recovered();
}

}  // namespace platform
