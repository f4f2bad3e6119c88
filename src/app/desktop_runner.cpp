/*
 * Opens a WindowedGame and passes its loop's result to Close, whose return value becomes the exit
 * status; a failed Open prints its error and gives 1.
 */
#include "app/desktop_runner.h"

#include <cstdio>
#include <string>

#include "app/windowed_game.h"

namespace torre {

int RunDesktop(const LaunchOptions& options, ReplaySession* session) {
  std::string error;
  auto game = WindowedGame::Open(options, session, WindowedGame::Host{}, error);
  if (!game) {
    std::fprintf(stderr, "torre: %s\n", error.c_str());
    return 1;
  }
  return game->Close(game->loop().Run({options.frames, options.screenshot}));
}

}  // namespace torre
