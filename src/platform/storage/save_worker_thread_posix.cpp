/*
 * Starts a thread on Loop; while that thread is joinable, does nothing.
 */
#include "platform/storage/save_worker.h"

namespace platform {

void SaveWorker::Start() {
  if (!threaded()) thread_ = std::thread([this] { Loop(); });
}

}  // namespace platform
