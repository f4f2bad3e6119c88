/*
 * Holds one process-wide callback in a function-local static; a new listener replaces the old, and
 * an empty one is skipped.
 */
#include "platform/storage/data_written.h"

namespace platform {
namespace {

std::function<void()>& Listener() {
  static std::function<void()> listener;
  return listener;
}

}  // namespace

void SetDataWrittenListener(std::function<void()> listener) {
  Listener() = std::move(listener);
}

void NotifyDataWritten() {
  if (const auto& listener = Listener()) listener();
}

}  // namespace platform
