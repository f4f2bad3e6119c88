/*
 * Keeps one process-wide list of the files whose last save failed, behind one mutex: Failed adds a
 * name, Saved removes it and the queries search it.
 */
#include "progress/save_health.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace torre::save_health {
namespace {

struct State {
  std::mutex mutex;
  std::vector<std::string> behind;  // files whose last save failed
  std::function<void(const std::string&)> listener;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void SetFailureListener(std::function<void(const std::string& reason)> listener) {
  std::lock_guard lock(state().mutex);
  state().listener = std::move(listener);
}

void Failed(std::string_view file, const std::string& reason) {
  // Copied under the lock but called after its release: the mutex is not recursive, so a listener
  // that asks Failing() would otherwise deadlock.
  std::function<void(const std::string&)> tell;
  {
    std::lock_guard lock(state().mutex);
    auto& behind = state().behind;
    // If a second file fails while the first is still listed, nobody is told; once both have
    // saved, the next failure is told again.
    const bool first = behind.empty();
    if (std::find(behind.begin(), behind.end(), file) == behind.end()) behind.emplace_back(file);
    if (first) tell = state().listener;
  }
  if (tell) tell(reason);
}

void Saved(std::string_view file) {
  std::lock_guard lock(state().mutex);
  std::erase(state().behind, file);
}

bool MemoryIsNewer(std::string_view file) {
  std::lock_guard lock(state().mutex);
  const auto& behind = state().behind;
  return std::find(behind.begin(), behind.end(), file) != behind.end();
}

bool Failing() {
  std::lock_guard lock(state().mutex);
  return !state().behind.empty();
}

void Reset() {
  std::lock_guard lock(state().mutex);
  state().behind.clear();
  state().listener = nullptr;
}

}  // namespace torre::save_health
