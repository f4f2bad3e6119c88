/*
 * Filters log lines, optionally echoes them to standard error, and hands them to listeners. One
 * mutex guards the shared state, and Write takes it for each line. A line from the main thread
 * reaches listeners at once; one from another thread is queued until DeliverPending, which must
 * run on the main thread to keep listeners there. Listeners are called from a copy of the list,
 * after the lock is released.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

struct Line {
  LogType type;
  std::string message;
};

struct LogState {
  std::mutex mutex;  // guards everything below: any thread may log
  bool enabled = true;
  bool forced = false;
  bool echo = false;
  // Until BindMainThread is called, this is whichever thread first used the log.
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::pair<int, Debug::Listener>> listeners;
  std::vector<Line> pending;
  int nextId = 1;

  // The log is for developers: it reaches the terminal only when TORRE_LOG=1 asks
  // for it (players see it through the debug console's listener).
  LogState() {
    const char* env = std::getenv("TORRE_LOG");
    forced = env && std::strcmp(env, "1") == 0;
    echo = forced;
  }
};

LogState& State() {
  // Built on first use, so logging already works during the static initialisation of other files.
  static LogState state;
  return state;
}

// Call this without holding the mutex: it is not recursive, and a listener that logs or
// unsubscribes locks it again.
void Notify(const std::vector<std::pair<int, Debug::Listener>>& listeners, const Line& line) {
  for (const auto& [id, listener] : listeners) listener(line.message, std::string(), line.type);
}

}  // namespace

std::string_view ToString(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  // Reached only by a value outside the enumeration.
  return "Log";
}

void Debug::Log(std::string_view message) {
  Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
  Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
  Write(LogType::Error, message);
}
void Debug::LogException(std::string_view message) {
  Write(LogType::Exception, message);
}

void Debug::Write(LogType type, std::string_view message) {
  LogState& state = State();
  Line line{type, {}};
  std::vector<std::pair<int, Listener>> listeners;
  {
    std::lock_guard lock(state.mutex);
    if (!state.enabled && !state.forced) return;
    line.message = message;  // copied only once the line is kept: most play logs nothing
    if (state.echo) {
      if (type == LogType::Log) {
        std::fprintf(stderr, "%s\n", line.message.c_str());
      } else {
        // Passing data() to %s works because ToString returns views of whole literals, which end
        // in a null character.
        std::fprintf(stderr, "[%s] %s\n", ToString(type).data(), line.message.c_str());
      }
    }
    // The echo above has already happened on the logging thread; only the listeners' share waits.
    if (std::this_thread::get_id() != state.mainThread) {
      state.pending.push_back(std::move(line));
      return;
    }
    listeners = state.listeners;  // a listener may log or unsubscribe
  }
  Notify(listeners, line);
}

void Debug::SetLogEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().enabled = enabled;
}

bool Debug::logEnabled() {
  std::lock_guard lock(State().mutex);
  return State().enabled || State().forced;
}

// Shares its flag with TORRE_LOG=1, so passing false also ends the hold set by the environment.
void Debug::SetForceEnabled(bool forced) {
  std::lock_guard lock(State().mutex);
  State().forced = forced;
}

bool Debug::echoToStderr() {
  std::lock_guard lock(State().mutex);
  return State().echo;
}

void Debug::SetEchoToStderr(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

void Debug::BindMainThread() {
  std::lock_guard lock(State().mutex);
  State().mainThread = std::this_thread::get_id();
}

int Debug::AddListener(Listener listener) {
  std::lock_guard lock(State().mutex);
  const int id = State().nextId++;
  State().listeners.emplace_back(id, std::move(listener));
  return id;
}

// An unknown id removes nothing. A delivery already under way uses its own copy, so a listener
// removed meanwhile can still be called.
void Debug::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  auto& listeners = State().listeners;
  std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Debug::DeliverPending() {
  std::vector<Line> lines;
  std::vector<std::pair<int, Listener>> listeners;
  {
    std::lock_guard lock(State().mutex);
    if (State().pending.empty()) return;
    // The swap empties the queue under the lock; lines queued while listeners run wait for the
    // next call. Lines accepted earlier are delivered even if the log has since been switched off.
    lines.swap(State().pending);
    listeners = State().listeners;
  }
  for (const Line& line : lines) Notify(listeners, line);
}

}  // namespace platform
