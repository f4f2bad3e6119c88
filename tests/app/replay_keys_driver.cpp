// torre_replay_keys: a replay in a window, run as torre runs one, with the designer's keys
// pressed on the way (the tests of the replay's controls cannot type into torre).
//
//   torre_replay_keys KEYS [torre's options...]
//
// KEYS is a comma-separated list of PASS:KEY, KEY one of space, right, plus, minus: the
// key is pushed as a real key press before the loop's PASS-th pass (from 0). It ends as
// torre does (the same lines, the same exit status) and then prints, on stderr,
//   driver: presented P, presented while skipping S, frames skipped K
#include <SDL.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/launch_options.h"
#include "app/launch_steps.h"
#include "app/replay_session.h"
#include "app/replay_session_controls.h"
#include "app/windowed_game.h"

namespace {

// A generous bound: a paused replay whose script never plays it on would run for good.
constexpr int kMostPasses = 200000;

bool ParseKeys(const std::string& text, std::multimap<int, SDL_Keycode>& keys) {
  const std::map<std::string, SDL_Keycode> names{
      {"space", SDLK_SPACE}, {"right", SDLK_RIGHT}, {"plus", SDLK_PLUS}, {"minus", SDLK_MINUS}};
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    const auto colon = item.find(':');
    if (colon == std::string::npos || !names.count(item.substr(colon + 1))) return false;
    keys.emplace(std::stoi(item.substr(0, colon)), names.at(item.substr(colon + 1)));
  }
  return true;
}

void Press(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

}  // namespace

int main(int argc, char** argv) {
  std::multimap<int, SDL_Keycode> keys;
  if (argc < 2 || !ParseKeys(argv[1], keys)) {
    std::fprintf(stderr, "usage: torre_replay_keys PASS:KEY,... [torre's options]\n");
    return 2;
  }
  std::vector<char*> torreArgs{argv[0]};
  for (int i = 2; i < argc; ++i) torreArgs.push_back(argv[i]);
  int exitCode = 0;
  auto options = torre::ParseLaunchOptions(static_cast<int>(torreArgs.size()), torreArgs.data(), exitCode);
  if (!options) return exitCode;
  auto session = torre::ReplaySession::ForReplay(*options, exitCode);
  if (!session) return exitCode;
  torre::ApplySeedAndDataFolder(*options);
  std::unique_ptr<platform::DataDirectoryLock> lock;
  if (!torre::ClaimDataFolder(lock)) return 1;
  if (!session->PrepareDataFolder()) return 2;
  if (!torre::PrepareGame(*options)) return 1;

  int presented = 0, presentedWhileSkipping = 0;
  std::uint32_t framesSkipped = 0;
  int runnerExitCode = 0;
  {
    std::string error;
    auto game = torre::WindowedGame::Open(*options, &*session, torre::WindowedGame::Host{}, error);
    if (!game) {
      std::fprintf(stderr, "torre: %s\n", error.c_str());
      return 1;
    }
    torre::ReplaySessionControls& controls = *game->replayControls();
    game->loop().SetPresentObserver([&] {
      ++presented;
      if (controls.skipping()) ++presentedWhileSkipping;
    });
    platform::DesktopLoop::RunResult result;
    for (int pass = 0; session->framesPlayed() < session->frames(); ++pass) {
      if (pass == kMostPasses) {
        result.error = "the key script left the replay paused";
        break;
      }
      for (auto [at, end] = keys.equal_range(pass); at != end; ++at) Press(at->second);
      if (!game->loop().RunFrame()) break;
      if (framesSkipped == 0 && controls.fromAttempt() > 0 && !controls.skipping()) {
        framesSkipped = session->framesPlayed();
      }
    }
    result.frames = static_cast<int>(session->framesPlayed());
    game->loop().SetPresentObserver(nullptr);
    runnerExitCode = game->Close(result);
  }
  const int status = session->Conclude(runnerExitCode);
  std::fprintf(stderr, "driver: presented %d, presented while skipping %d, frames skipped %u\n", presented,
               presentedWhileSkipping, framesSkipped);
  return status;
}
