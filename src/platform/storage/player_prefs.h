#pragma once
// The key-value store as game code calls it: one process-wide store, prefs.sqlite3 in
// the data directory, opened on first use and reopened when the data directory
// changes. A value of the other type reads as the default, as does a missing key.
// Reads come from memory (the entries as opened, with every change since); changes are
// committed on the save worker, in order with the save files, so neither waits for the
// disk. A value the game cannot read (neither a 32-bit integer nor a text) is not there.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/save_worker.h"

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

  // Closes the store once the worker has committed every change asked for, giving those
  // still waiting a last chance (and telling the health listener of those that stay
  // unwritten); the next call opens it again (tests, shutdown).
  static void Close();

  // Who hears of the store's troubles from now on (null members: nobody).
  static void SetHealthListener(KeyValueStore::Health health);
  // Asks the worker to try the changes waiting for another program's lock again, as the
  // store allows (every frame).
  static void RetryWaitingWrites();

  // While one is alive, the writes are kept and go to the disk together at its end, with
  // one sync instead of one each (the scene start's defaults for a new player).
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  static constexpr const char* kFileName = "prefs.sqlite3";
};

// Hooked into the engine's frame: what the save worker's writes had to say (a failed
// save, the store's troubles) is heard on the main thread, and changes that waited for
// another program's lock go in once it lets go, whether or not the game writes again.
class SaveWorkerFrame final : public EngineSystem {
 public:
  void Animate(float /*dt*/) override {
    SaveWorker::Shared().Deliver();
    PlayerPrefs::RetryWaitingWrites();
  }
};

}  // namespace platform
