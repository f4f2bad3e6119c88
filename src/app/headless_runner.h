#pragma once
#include "app/launch_options.h"

namespace torre {

// Runs the game without a window until --frames, --attempts or a quit signal ends it.
// Returns the process exit status.
int RunHeadless(const LaunchOptions& options);

}  // namespace torre
