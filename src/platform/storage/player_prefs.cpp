#include "platform/storage/player_prefs.h"

#include <atomic>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/core/log.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/save_worker.h"

namespace platform {
namespace {

using Value = KeyValueStore::Value;

// Changes for the store, committed on the save worker: more than one go in one
// transaction with one sync. Changes asked for one after another, with no other write
// between them, join into one commit while it waits.
class Commit final : public SaveWorker::Job {
 public:
  Commit(KeyValueStore& store, std::atomic<bool>& waiting) : store_(store), waiting_(waiting) {}

  // nullopt: the key is deleted.
  void Change(std::string_view key, std::optional<Value> value) {
    changes_.insert_or_assign(std::string(key), std::move(value));
  }
  void Clear() {
    changes_.clear();
    clear_ = true;
  }

  void Run() override {
    const bool together = (clear_ ? 1 : 0) + changes_.size() > 1;
    if (together) store_.BeginBatch();
    if (clear_) store_.DeleteAll();
    for (const auto& [key, value] : changes_) {
      if (!value) {
        store_.DeleteKey(key);
      } else if (const auto* number = std::get_if<std::int32_t>(&*value)) {
        store_.SetInt(key, *number);
      } else {
        store_.SetString(key, std::get<std::string>(*value));
      }
    }
    if (together) store_.EndBatch();
    waiting_ = store_.pendingWrites() > 0;
  }

  bool Absorb(SaveWorker::Job& later) override {
    auto* next = dynamic_cast<Commit*>(&later);
    if (!next || &next->store_ != &store_) return false;
    if (next->clear_) Clear();
    for (auto& [key, value] : next->changes_) changes_.insert_or_assign(key, std::move(value));
    return true;
  }

 private:
  KeyValueStore& store_;
  std::atomic<bool>& waiting_;
  std::map<std::string, std::optional<Value>, std::less<>> changes_;
  bool clear_ = false;  // every key deleted before the changes
};

// The store tries again what another program's lock kept waiting.
class Retry final : public SaveWorker::Job {
 public:
  Retry(KeyValueStore& store, std::atomic<bool>& waiting, std::atomic<bool>& queued)
      : store_(store), waiting_(waiting), queued_(queued) {}
  void Run() override {
    queued_ = false;
    store_.RetryWaitingWrites();
    waiting_ = store_.pendingWrites() > 0;
  }

 private:
  KeyValueStore& store_;
  std::atomic<bool>& waiting_;
  std::atomic<bool>& queued_;
};

struct Shared {
  // A store still open when the program ends closes here: with no one left to tell.
  ~Shared() { health = {}; }

  std::mutex mutex;
  KeyValueStore::Health health;  // before the store: it outlives it
  // Once open, only the save worker's jobs touch it; it is closed after they have run.
  std::unique_ptr<KeyValueStore> store;
  // What the game reads: the store's entries as opened, with every change asked for
  // since, so a read never waits for the worker.
  std::map<std::string, Value, std::less<>> entries;
  std::shared_ptr<Commit> batch;  // the open batch's changes, handed over at its end
  int batchDepth = 0;
  std::uint64_t generation = 0;
  bool failed = false;                   // no data directory for this generation: said once, not per call
  std::atomic<bool> waiting{false};      // the store keeps changes waiting for the disk
  std::atomic<bool> retryQueued{false};  // a Retry is queued
};

Shared& shared() {
  static Shared s;
  return s;
}

// What the store hears of its troubles (on the worker, or while it opens and closes)
// goes to whoever listens then, on the main thread.
KeyValueStore::Health ForwardedHealth() {
  return {
      [](const std::string& reason) {
        SaveWorker::Shared().Post([reason] {
          if (shared().health.failing) shared().health.failing(reason);
        });
      },
      [] {
        SaveWorker::Shared().Post([] {
          if (shared().health.recovered) shared().health.recovered();
        });
      },
      [](const std::string& aside, const std::string& reason) {
        SaveWorker::Shared().Post([aside, reason] {
          if (shared().health.keptAside) shared().health.keptAside(aside, reason);
        });
      },
  };
}

// Hands the open batch's changes to the worker. The caller holds the mutex.
void HandOverBatch() {
  if (shared().batch) SaveWorker::Shared().Submit(std::move(shared().batch));
  shared().batch.reset();
}

// Closes the store once everything asked of it has run. The caller holds the mutex.
void CloseStore() {
  Shared& s = shared();
  HandOverBatch();
  SaveWorker::Shared().Drain();
  s.store.reset();
  s.entries.clear();
  s.waiting = false;
}

// The store of the current data directory, opened (again, when the directory changed)
// as needed; nullptr when there is no data directory. The caller holds the mutex.
KeyValueStore* Store() {
  Shared& s = shared();
  std::uint64_t generation = DataDirectory::generation();
  if (s.generation == generation && (s.store || s.failed)) return s.store.get();
  CloseStore();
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
  s.entries = s.store->Entries();
  s.waiting = s.store->pendingWrites() > 0;
  return s.store.get();
}

std::optional<Value> Read(std::string_view key) {
  if (!Store()) return std::nullopt;
  const auto& entries = shared().entries;
  if (auto found = entries.find(key); found != entries.end()) return found->second;
  return std::nullopt;
}

void Change(std::string_view key, std::optional<Value> value) {
  Shared& s = shared();
  KeyValueStore* store = Store();
  if (!store) return;
  if (value) {
    s.entries.insert_or_assign(std::string(key), *value);
  } else if (auto found = s.entries.find(key); found != s.entries.end()) {
    s.entries.erase(found);
  }
  if (s.batchDepth > 0) {
    if (!s.batch) s.batch = std::make_shared<Commit>(*store, s.waiting);
    s.batch->Change(key, std::move(value));
    return;
  }
  auto commit = std::make_shared<Commit>(*store, s.waiting);
  commit->Change(key, std::move(value));
  SaveWorker::Shared().Submit(std::move(commit));
}

}  // namespace

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  std::lock_guard lock(shared().mutex);
  const std::optional<Value> value = Read(key);
  const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
  return number ? *number : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
  std::lock_guard lock(shared().mutex);
  Change(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::lock_guard lock(shared().mutex);
  const std::optional<Value> value = Read(key);
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(shared().mutex);
  Change(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  std::lock_guard lock(shared().mutex);
  return Read(key).has_value();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(shared().mutex);
  Change(key, std::nullopt);
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard lock(shared().mutex);
  Shared& s = shared();
  KeyValueStore* store = Store();
  if (!store) return;
  s.entries.clear();
  if (s.batchDepth > 0) {
    if (!s.batch) s.batch = std::make_shared<Commit>(*store, s.waiting);
    s.batch->Clear();
    return;
  }
  auto commit = std::make_shared<Commit>(*store, s.waiting);
  commit->Clear();
  SaveWorker::Shared().Submit(std::move(commit));
}

PlayerPrefs::Batch::Batch() {
  std::lock_guard lock(shared().mutex);
  ++shared().batchDepth;
}

PlayerPrefs::Batch::~Batch() {
  std::lock_guard lock(shared().mutex);
  if (--shared().batchDepth == 0) HandOverBatch();
}

void PlayerPrefs::Close() {
  std::lock_guard lock(shared().mutex);
  CloseStore();
  shared().failed = false;
}

void PlayerPrefs::SetHealthListener(KeyValueStore::Health health) {
  std::lock_guard lock(shared().mutex);
  shared().health = std::move(health);
}

void PlayerPrefs::RetryWaitingWrites() {
  std::lock_guard lock(shared().mutex);
  Shared& s = shared();
  // Only an open store: a frame never opens one.
  if (!s.store || !s.waiting || s.retryQueued.exchange(true)) return;
  SaveWorker::Shared().Submit(std::make_shared<Retry>(*s.store, s.waiting, s.retryQueued));
}

}  // namespace platform
