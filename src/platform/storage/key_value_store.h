#pragma once
// String-keyed integers and strings in an SQLite database. Every write is its own
// transaction, committed to the write-ahead log with a full sync before it returns, so
// a crash loses nothing that was set; setting what a key already holds writes nothing.
// A database that turns out unreadable (not a
// database, corrupt, someone else's schema) is moved aside, with a log line, and made
// anew; when even that fails the store reads as empty and logs its writes' failure.
// Keys only ever reach SQL as bound parameters.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class KeyValueStore {
 public:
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
  void DeleteKey(std::string_view key);
  void DeleteAll();

  [[nodiscard]] bool isOpen() const;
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
  void Open();
  void MoveAside(const std::string& reason);

  std::filesystem::path path_;
  std::unique_ptr<Db> db_;
};

}  // namespace platform
