#pragma once
#include "app/launch_options.h"

namespace torre {

class ReplaySession;

// Runs the game in a window on real time until the player closes it, the game
// quits, or --frames or --attempts ends it; --screenshot saves the last frame.
// With `session` the run is recorded, or a recording replayed. Returns the process
// exit status (1 with one line on stderr when there is no display or no usable GL).
int RunDesktop(const LaunchOptions& options, ReplaySession* session);

}  // namespace torre
