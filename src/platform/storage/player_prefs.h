#pragma once
// The key-value store as game code calls it: one process-wide store, prefs.sqlite3 in
// the data directory, opened on first use and reopened when the data directory
// changes. A value of the other type reads as the default, as does a missing key.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/storage/key_value_store.h"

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

  // Closes the store, giving the changes still waiting a last chance (and telling the
  // health listener of those that stay unwritten); the next call opens it again (tests,
  // shutdown).
  static void Close();

  // Who hears of the store's troubles from now on (null members: nobody).
  static void SetHealthListener(KeyValueStore::Health health);
  // Tries the changes waiting for the disk again, as the store allows (every frame).
  static void RetryWaitingWrites();
  // Changes not on the disk yet.
  [[nodiscard]] static std::size_t pendingWrites();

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

// Hooked into the engine's frame: changes that waited for another program's lock go in
// once it lets go, whether or not the game writes again.
class PlayerPrefsRetry final : public EngineSystem {
 public:
  void Animate(float /*dt*/) override { PlayerPrefs::RetryWaitingWrites(); }
};

}  // namespace platform
