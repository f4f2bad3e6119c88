#pragma once
// Word of every write that reached the data folder's files, for whatever keeps the
// folder beyond the process's own file system (a browser page's persistent storage,
// which must be told to copy the files over).
#include <functional>

namespace platform {

// Hears every write from now on; null: nobody. The main thread only.
void SetDataWrittenListener(std::function<void()> listener);
// Called by the writers (whole files, the key-value store) after each write.
void NotifyDataWritten();

}  // namespace platform
