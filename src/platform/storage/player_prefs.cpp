#include "platform/storage/player_prefs.h"

#include <exception>
#include <memory>
#include <mutex>

#include "platform/core/log.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/key_value_store.h"

namespace platform {
namespace {

struct Shared {
  // A store still open when the program ends closes here: with no one left to tell.
  ~Shared() { health = {}; }

  std::mutex mutex;
  KeyValueStore::Health health;  // before the store: it outlives it
  std::unique_ptr<KeyValueStore> store;
  std::uint64_t generation = 0;
  bool failed = false;  // no data directory for this generation: said once, not per call
};

Shared& shared() {
  static Shared s;
  return s;
}

// What the stores hear of their troubles goes to whoever listens now: the store is
// called under the mutex, as these are.
KeyValueStore::Health ForwardedHealth() {
  return {
      [](const std::string& reason) {
        if (shared().health.failing) shared().health.failing(reason);
      },
      [] {
        if (shared().health.recovered) shared().health.recovered();
      },
      [](const std::string& aside, const std::string& reason) {
        if (shared().health.keptAside) shared().health.keptAside(aside, reason);
      },
  };
}

// The store of the current data directory, opened (again, when the directory changed)
// as needed; nullptr when there is no data directory. The caller holds the mutex.
KeyValueStore* Store() {
  Shared& s = shared();
  std::uint64_t generation = DataDirectory::generation();
  if (s.generation == generation && (s.store || s.failed)) return s.store.get();
  s.store.reset();
  s.generation = generation;
  s.failed = false;
  std::filesystem::path path;
  try {
    path = DataDirectory::Get() / PlayerPrefs::kFileName;
  } catch (const std::exception& e) {
    const std::string reason = std::string("no data folder for ") + PlayerPrefs::kFileName + ": " + e.what();
    Debug::LogError("PlayerPrefs: " + reason + "; preferences are kept in memory only");
    try {
      // A store that cannot open keeps the run's changes in memory, so the game reads its own writes back.
      path = DataDirectory::Resolve() / PlayerPrefs::kFileName;
    } catch (const std::exception&) {
      s.failed = true;
      if (s.health.failing) s.health.failing(reason);
      return nullptr;
    }
  }
  s.store = std::make_unique<KeyValueStore>(path, ForwardedHealth());
  return s.store.get();
}

}  // namespace

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  std::lock_guard lock(shared().mutex);
  KeyValueStore* store = Store();
  return store ? store->GetInt(key).value_or(defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
  std::lock_guard lock(shared().mutex);
  if (KeyValueStore* store = Store()) store->SetInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::lock_guard lock(shared().mutex);
  KeyValueStore* store = Store();
  std::optional<std::string> value = store ? store->GetString(key) : std::nullopt;
  return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(shared().mutex);
  if (KeyValueStore* store = Store()) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  std::lock_guard lock(shared().mutex);
  KeyValueStore* store = Store();
  return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(shared().mutex);
  if (KeyValueStore* store = Store()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard lock(shared().mutex);
  if (KeyValueStore* store = Store()) store->DeleteAll();
}

// A store closed or reopened in between has no batch to end: its own count says so.
PlayerPrefs::Batch::Batch() {
  std::lock_guard lock(shared().mutex);
  if (KeyValueStore* store = Store()) store->BeginBatch();
}

PlayerPrefs::Batch::~Batch() {
  std::lock_guard lock(shared().mutex);
  if (KeyValueStore* store = Store()) store->EndBatch();
}

void PlayerPrefs::Close() {
  std::lock_guard lock(shared().mutex);
  shared().store.reset();
  shared().failed = false;
}

void PlayerPrefs::SetHealthListener(KeyValueStore::Health health) {
  std::lock_guard lock(shared().mutex);
  shared().health = std::move(health);
}

void PlayerPrefs::RetryWaitingWrites() {
  std::lock_guard lock(shared().mutex);
  // Only an open store: a frame never opens one.
  if (KeyValueStore* store = shared().store.get()) store->RetryWaitingWrites();
}

std::size_t PlayerPrefs::pendingWrites() {
  std::lock_guard lock(shared().mutex);
  const KeyValueStore* store = shared().store.get();
  return store ? store->pendingWrites() : 0;
}

}  // namespace platform
