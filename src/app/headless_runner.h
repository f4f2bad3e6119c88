#pragma once
#include "app/launch_options.h"

namespace torre {

class ReplaySession;

// Runs the game without a window until --frames, --attempts or a quit signal ends it,
// recording it or replaying a recording when `session` is given. Returns the process
// exit status.
int RunHeadless(const LaunchOptions& options, ReplaySession* session);

}  // namespace torre
