#pragma once
// The key-value store as game code calls it: one process-wide store, prefs.sqlite3 in
// the data directory, opened on first use and reopened when the data directory
// changes. A value of the other type reads as the default, as does a missing key.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class PlayerPrefs {
 public:
  [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetInt(std::string_view key, std::int32_t value);
  [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  [[nodiscard]] static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Closes the store; the next call opens it again (tests, shutdown).
  static void Close();

  // While one is alive, the writes go to the disk together at its end, with one sync
  // instead of one each (the scene start's defaults for a new player).
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  static constexpr const char* kFileName = "prefs.sqlite3";
};

}  // namespace platform
