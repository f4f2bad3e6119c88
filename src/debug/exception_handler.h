#pragma once
// Writes a formatted report to the log for every exception the log reports. One
// handler lives for the whole run: the first registers itself and survives scene
// reloads; a copy that a reload builds destroys its own object and stays silent, so a
// report never comes twice or from a destroyed component.
#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace torre {

class ExceptionHandler : public platform::Component {
 public:
  static inline platform::Ref<ExceptionHandler> instance;

  void Awake() override;
  void OnDestroy() override;

  // Logs the report for an exception (as an ordinary line, so it does not report
  // itself); ignores every other type.
  void HandleException(const std::string& logString, const std::string& stackTrace, platform::LogType type);

 private:
  int listener_ = 0;
};

// The report's text for one exception.
[[nodiscard]] std::string ExceptionReport(const std::string& logString, const std::string& stackTrace);

}  // namespace torre
