#include "platform/storage/save_worker.h"

namespace platform {

// The page has no threads: each write runs when it is asked for, and the page copies
// the folder to its persistent storage once at the end of a frame that wrote.
void SaveWorker::Start() {}

}  // namespace platform
