#pragma once
// String-keyed integers and strings in an SQLite database. Every write is its own
// transaction, committed to the write-ahead log with a full sync before it returns, so
// a crash loses nothing that was set; setting what a key already holds writes nothing.
// Keys only ever reach SQL as bound parameters.
//
// A change that cannot reach the disk is never dropped: it waits in memory (reads see
// it) and is tried again at the next write. Another program holding the database's lock
// costs the caller (the game's main thread) at most kBusyMilliseconds of waiting for the
// whole spell, not per write; the waiting changes go in once it lets go (at the next
// write, or at RetryWaitingWrites), with one log line per spell. A database that cannot
// be opened or written (a folder or a device in its place, a full disk) keeps the
// changes in memory too, and says so through the Health listener. A database that turns out
// unreadable (not a database, corrupt, someone else's schema) is moved aside, with a
// log line and word to the listener, and made anew. What still waits when the store
// closes is told as a failure.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class KeyValueStore {
 public:
  // The longest the accesses of one locked spell wait for another program's lock, in all.
  static constexpr int kBusyMilliseconds = 5;
  // The longest opening and closing wait (start-up and exit, not a frame).
  static constexpr int kOpenCloseBusyMilliseconds = 2000;

  // Word of the store's troubles for whatever tells the player (the platform cannot).
  struct Health {
    std::function<void(const std::string& reason)> failing;  // changes stopped reaching the disk
    std::function<void()> recovered;                         // every waiting change reached it
    std::function<void(const std::string& aside, const std::string& reason)> keptAside;
  };

  explicit KeyValueStore(std::filesystem::path path, Health health = {});
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The value when `key` holds one of that type.
  [[nodiscard]] std::optional<std::int32_t> GetInt(std::string_view key);
  [[nodiscard]] std::optional<std::string> GetString(std::string_view key);
  // Replaces whatever `key` held, of either type.
  void SetInt(std::string_view key, std::int32_t value);
  void SetString(std::string_view key, std::string_view value);
  [[nodiscard]] bool HasKey(std::string_view key);
  // Every entry the game can read (an integer of 32 bits or a string) by key, the
  // changes still waiting included.
  using Value = std::variant<std::int32_t, std::string>;
  [[nodiscard]] std::map<std::string, Value, std::less<>> Entries();
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes between BeginBatch and the matching EndBatch go to the disk together, one
  // transaction synced once at its end, instead of one sync each (a scene start's
  // defaults); reads in between see them. Batches nest: the outermost end commits. While
  // changes wait the writes are single ones, kept waiting as ever.
  void BeginBatch();
  void EndBatch();

  // Tries again the changes that wait for another program's lock (a frame's call: one
  // quick try, nothing at all when no lock is in the way). Those that wait for a failure
  // to heal are tried at the next write, as a failed save is at the next save.
  void RetryWaitingWrites();

  [[nodiscard]] bool isOpen() const;
  // Changes still waiting to reach the disk.
  [[nodiscard]] std::size_t pendingWrites() const { return pending_.size() + (clearWaiting_ ? 1 : 0); }
  // Milliseconds waited for other programs' locks since the store was made.
  [[nodiscard]] int lockWaitedMilliseconds() const { return lockWait_.total; }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  // The journals SQLite keeps beside a database's real file. The rollback journal is
  // looked for on every open, in WAL mode too, and opened when it is there.
  static constexpr std::array<const char*, 3> kJournalSuffixes{"-journal", "-wal", "-shm"};

  // Why the store never opens a database at `path`: something other than a regular file
  // (or nothing) stands there or in a journal's place. SQLite would write into a device
  // and wait for ever on a FIFO. Empty when it may.
  [[nodiscard]] static std::string RefusedPlace(const std::filesystem::path& path);
  // What is wrong with the database at `path`, or empty when it reads as a store.
  // Opens it read-only and repairs nothing.
  [[nodiscard]] static std::string Check(const std::filesystem::path& path);

 private:
  struct Db;
  // How long the store may still wait for another program's lock: the busy handler
  // sleeps a millisecond at a time until `waited` reaches `budget`.
  struct LockWait {
    int budget = 0;
    int waited = 0;  // in this spell
    int total = 0;   // ever
  };
  // A key's value waiting to be written; nullopt: the key is to be deleted.
  using Pending = std::optional<Value>;
  using Changes = std::map<std::string, Pending, std::less<>>;

  // Runs `step` on the open database (it returns an SQLite result code), recovering once
  // from a database found corrupt on the way; false, with a log line, on failure.
  template <class Step>
  bool Run(std::string_view what, Step&& step);
  // The waiting change of `key`, when there is one (a deleted key's is nullopt inside).
  [[nodiscard]] const Pending* Waiting(std::string_view key) const;
  void Write(std::string_view key, Pending value);
  // Writes every waiting change; true when none waits any more.
  bool Flush();
  // The writes of Flush, in the open transaction if there is one; false once one fails.
  bool WriteWaiting();
  // One change; the SQLite result (a lock held elsewhere as SQLITE_BUSY).
  [[nodiscard]] int WriteNow(const std::string& key, const Pending& value);
  // Changes are left waiting: another program's lock (said once in the log), or a failure
  // (told to the health listener, once until it heals).
  void Stuck(int rc, const std::string& reason);
  void Unstuck();
  // SQLite's busy handler over a LockWait.
  static int OnBusy(void* context, int calls);
  void Open();
  void MoveAside(const std::string& reason);
  void CommitBatch();
  // The changes of a batch that never reached the disk wait as single ones.
  void KeepBatchWaiting();

  std::filesystem::path path_;
  Health health_;
  LockWait lockWait_;
  std::unique_ptr<Db> db_;
  std::string openError_;  // why the database is not open
  bool openBusy_ = false;  // it was not opened because another program held its lock

  Changes pending_;            // not on the disk yet
  Changes batched_;            // in the open batch's transaction, not committed yet
  bool clearWaiting_ = false;  // a DeleteAll not on the disk yet, before every pending change
  bool batchCleared_ = false;  // a DeleteAll in the open batch's transaction
  bool locked_ = false;        // the last try found another program's lock: a spell of waiting
  bool toldLocked_ = false;
  std::string toldFailing_;  // the failure told to the health listener, until it heals
  int batchDepth_ = 0;
  bool inTransaction_ = false;  // a batch's transaction is open
};

}  // namespace platform
