/*
 * Listens to the log and answers an exception with a text report. Awake settles which copy is the
 * registered one, and a duplicate leaves before it adds a listener.
 */
#include "debug/exception_handler.h"

#include "platform/core/game_object.h"

namespace torre {

std::string ExceptionReport(const std::string& logString, const std::string& stackTrace) {
  return "XError = Excepcion encontrada.\n\n" + std::string(platform::ToString(platform::LogType::Exception)) + ": " +
         logString + "\n\nStackTrace: " + stackTrace;
}

void ExceptionHandler::Awake() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    platform::Destroy(gameObject());
    return;
  }
  platform::DontDestroyOnLoad(gameObject());
  // Added last, so a duplicate never reaches it; OnDestroy must undo it because the lambda holds
  // `this`.
  listener_ =
      platform::Debug::AddListener([this](const std::string& message, const std::string& stackTrace,
                                          platform::LogType type) { HandleException(message, stackTrace, type); });
}

void ExceptionHandler::OnDestroy() {
  // A duplicate still has 0 here and has nothing to remove.
  if (listener_ != 0) platform::Debug::RemoveListener(listener_);
  listener_ = 0;
}

void ExceptionHandler::HandleException(const std::string& logString, const std::string& stackTrace,
                                       platform::LogType type) {
  if (type != platform::LogType::Exception) return;
  platform::Debug::Log(ExceptionReport(logString, stackTrace));
}

}  // namespace torre
