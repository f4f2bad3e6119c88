#pragma once
// String-keyed integers and strings in an SQLite database. Every write is its own
// transaction, committed to the write-ahead log with a full sync before it returns, so
// a crash loses nothing that was set; setting what a key already holds writes nothing.
// A database that turns out unreadable (not a
// database, corrupt, someone else's schema) is moved aside, with a log line, and made
// anew; when even that fails the store reads as empty and logs its writes' failure.
// Keys only ever reach SQL as bound parameters.
// Another program holding the database's lock never stalls the caller (the game's main
// thread) for more than kBusyMilliseconds: a write that finds the database locked waits
// in memory, reads see it, and it is written at the next access (or on closing, which
// may wait longer), with one log line per locked spell.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <map>

namespace platform {

class KeyValueStore {
 public:
  // The longest an access waits for another program's lock.
  static constexpr int kBusyMilliseconds = 5;
  // The longest opening and closing wait (start-up and exit, not a frame).
  static constexpr int kOpenCloseBusyMilliseconds = 2000;

  explicit KeyValueStore(std::filesystem::path path);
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
  // writes still waiting for another program's lock included.
  using Value = std::variant<std::int32_t, std::string>;
  [[nodiscard]] std::map<std::string, Value, std::less<>> Entries();
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes between BeginBatch and the matching EndBatch go to the disk together, one
  // transaction synced once at its end, instead of one sync each (a scene start's
  // defaults); reads in between see them. Batches nest: the outermost end commits. While
  // another program holds the lock the writes are single ones, kept waiting as ever.
  void BeginBatch();
  void EndBatch();

  [[nodiscard]] bool isOpen() const;
  // Writes still waiting for another program to let go of the database.
  [[nodiscard]] std::size_t pendingWrites() const { return pending_.size(); }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  // What is wrong with the database at `path`, or empty when it reads as a store.
  // Opens it read-only and repairs nothing.
  [[nodiscard]] static std::string Check(const std::filesystem::path& path);

 private:
  struct Db;
  // Runs `step` on the open database (it returns an SQLite result code), recovering once
  // from a database found corrupt on the way; false, with a log line, on failure.
  template <class Step>
  bool Run(std::string_view what, Step&& step);
  // A key's value waiting to be written; nullopt: the key is to be deleted.
  using Pending = std::optional<std::variant<std::int32_t, std::string>>;
  // Writes `value` to `key` (after any writes still waiting), or queues it while the
  // database is locked.
  void Write(std::string_view key, Pending value);
  // Tries the waiting writes; false while the database is still locked.
  bool FlushPending();
  [[nodiscard]] int WriteNow(const std::string& key, const Pending& value);
  void Open();
  void MoveAside(const std::string& reason);

  std::filesystem::path path_;
  std::unique_ptr<Db> db_;
  void CommitBatch();

  std::map<std::string, Pending, std::less<>> pending_;
  bool toldLocked_ = false;
  int batchDepth_ = 0;
  bool inTransaction_ = false;  // a batch's transaction is open
};

}  // namespace platform
