#pragma once
// The diagnostic log. The game switches it off when its run controller starts;
// TORRE_LOG=1 in the environment keeps it on for developers. Listeners of the
// log-message event are called on the main thread only: lines logged from other
// threads wait in a queue until the engine's next frame delivers them.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogType { Error, Assert, Warning, Log, Exception };

[[nodiscard]] std::string_view ToString(LogType type);

class Debug {
 public:
  using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(std::string_view message);
  static void Write(LogType type, std::string_view message);

  // The game's switch. Ignored while TORRE_LOG=1 (or ForceEnabled) holds the log on.
  static void SetLogEnabled(bool enabled);
  [[nodiscard]] static bool logEnabled();
  // Keeps the log on regardless of the game's switch, as TORRE_LOG=1 does (tests, --debug).
  static void SetForceEnabled(bool forced);
  // Whether lines also go to standard error (on with TORRE_LOG=1).
  static void SetEchoToStderr(bool echo);
  [[nodiscard]] static bool echoToStderr();

  // Subscribes to the log-message event; returns an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // The thread whose lines reach listeners at once: the engine binds its own.
  static void BindMainThread();
  // Delivers lines that other threads logged. The engine calls it once per frame.
  static void DeliverPending();
};

}  // namespace platform
