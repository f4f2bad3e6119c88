/*
 * Builds a whole game without a window for a benchmark and takes it down again. Process-wide state
 * (data folder, random seed, clock) is set before the engine exists, and the constructor then
 * plays through the splash, so callers start in the game scene.
 */
#include "headless_game.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "autoplay/autoplay_bot.h"
#include "game/process_state.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "progress/data.h"
#include "scenes/scenes.h"

namespace bench {

std::filesystem::path FreshGameState(const char* scratch, const std::filesystem::path& root) {
  // The process id keeps two benchmark runs apart; games in one process with the same scratch name
  // share the folder, so it is emptied first.
  const std::filesystem::path dir = root / (std::string(scratch) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  platform::DataDirectory::Set(dir);
  torre::ResetProcessState();
  platform::Random::InitState(1);
  return dir;
}

HeadlessGame::HeadlessGame(int level, bool bot, const char* scratch, const std::filesystem::path& root)
    : dir(FreshGameState(scratch, root)) {
  previous = platform::Clock::Install(clock);
  engine = std::make_unique<platform::Engine>();
  services = std::make_unique<torre::PlatformServices>(*engine, platform::AdNetworkSettings{});
  loop = std::make_unique<platform::HeadlessLoop>(*engine, clock);
  report = std::make_unique<torre::AttemptReport>([](const torre::AttemptRecord&) {});
  engine->AddSystem(report.get());
  auto& scenes = engine->scenes();
  torre::RegisterScenes(scenes);
  if (bot) {
    // Runs at every load of the game scene, so a restart gets a bot too.
    scenes.AddLoadedListener([](const platform::SceneInfo& scene) {
      if (scene.name == torre::kGameScene) platform::GameObject::Create("Bot")->AddComponent<torre::AutoplayBot>();
    });
  }
  scenes.LoadNow(0);
  torre::Data::level = level;
  // Outlasts the three-second splash.
  loop->RunSeconds(3.1);
}

HeadlessGame::~HeadlessGame() {
  engine->RemoveSystem(report.get());
  // The services hold the engine, so they go first.
  services.reset();
  engine.reset();
  platform::Clock::Install(previous);
  platform::PlayerPrefs::Close();
  // A failed removal must not throw out of a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void HeadlessGame::Frame() {
  loop->RunFrame();
  services->ads.Flush();  // as the headless runner: the ad events of a frame in before the next
  // Seconds run directly on the loop, such as the constructor's 3.1, are not counted.
  simulated += loop->frameSeconds();
}

}  // namespace bench
