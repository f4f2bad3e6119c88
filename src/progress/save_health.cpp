/*
 * Keeps one process-wide list of files whose last save failed and a queue of files kept aside,
 * both under a single mutex. Failed adds or updates an entry and Saved removes it, so the queries
 * only look at the list. Listeners are called after the lock is released: the mutex is not
 * recursive, and a listener that calls back in here would otherwise deadlock.
 */
#include "progress/save_health.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace torre::save_health {
namespace {

struct State {
  std::mutex mutex;
  std::vector<Behind> behind;  // files whose last save failed
  std::function<void(const std::string&)> listener;
  std::vector<KeptAside> kept;  // not heard yet: no listener when they were kept
  std::function<void(const KeptAside&)> keptListener;
};

State& state() {
  static State s;
  return s;
}

auto Find(std::vector<Behind>& behind, std::string_view file) {
  return std::find_if(behind.begin(), behind.end(), [&](const Behind& b) { return b.file == file; });
}

}  // namespace

void SetFailureListener(std::function<void(const std::string& reason)> listener) {
  std::lock_guard lock(state().mutex);
  // Files already behind are not replayed to a new listener; BehindFiles still lists them.
  state().listener = std::move(listener);
}

void Failed(std::string_view file, const std::string& reason) {
  std::function<void(const std::string&)> tell;
  {
    std::lock_guard lock(state().mutex);
    auto& behind = state().behind;
    // Read before the entry is added: if A fails and then B, only A's failure is told, and no
    // other until both have saved.
    const bool first = behind.empty();
    if (auto it = Find(behind, file); it != behind.end()) {
      it->reason = reason;  // the latest word on it
    } else {
      behind.push_back({std::string(file), reason});
    }
    if (first) tell = state().listener;
  }
  if (tell) tell(reason);
}

void Saved(std::string_view file) {
  std::lock_guard lock(state().mutex);
  auto& behind = state().behind;
  if (auto it = Find(behind, file); it != behind.end()) behind.erase(it);
}

bool MemoryIsNewer(std::string_view file) {
  std::lock_guard lock(state().mutex);
  return Find(state().behind, file) != state().behind.end();
}

bool Failing() {
  std::lock_guard lock(state().mutex);
  return !state().behind.empty();
}

std::vector<Behind> BehindFiles() {
  std::lock_guard lock(state().mutex);
  return state().behind;
}

void Kept(KeptAside kept) {
  std::function<void(const KeptAside&)> tell;
  {
    std::lock_guard lock(state().mutex);
    tell = state().keptListener;
    if (!tell) state().kept.push_back(kept);
  }
  if (tell) tell(kept);
}

void SetKeptAsideListener(std::function<void(const KeptAside&)> listener) {
  std::vector<KeptAside> missed;
  {
    std::lock_guard lock(state().mutex);
    state().keptListener = listener;
    // Emptied under the lock that sets the listener, so a concurrent Kept lands either in this
    // batch or with the new listener, not in both. An empty listener leaves the queue waiting.
    if (listener) missed = std::exchange(state().kept, {});
  }
  for (const KeptAside& kept : missed) listener(kept);
}

void Reset() {
  std::lock_guard lock(state().mutex);
  state().behind.clear();
  state().listener = nullptr;
  state().kept.clear();
  state().keptListener = nullptr;
}

}  // namespace torre::save_health
