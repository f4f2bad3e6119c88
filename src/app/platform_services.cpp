#include "app/platform_services.h"

namespace torre {

PlatformServices::PlatformServices(platform::Engine& engine, platform::AdNetworkSettings adSettings,
                                   std::unique_ptr<platform::AudioOutput> sound)
    : audio(std::move(sound)), ads(adSettings), engine_(engine) {
  engine_.AddSystem(&physics);
  engine_.AddSystem(&animation);
  engine_.AddSystem(&audio);
  engine_.AddSystem(&render);
  engine_.AddSystem(&ads);
  engine_.AddSystem(&saves);
  platform::SaveWorker::Shared().Start();
}

PlatformServices::~PlatformServices() {
  // The scene goes first, while every service its components reach still exists.
  engine_.DestroyAllObjects();
  for (platform::EngineSystem* system :
       std::initializer_list<platform::EngineSystem*>{&saves, &ads, &render, &audio, &animation, &physics}) {
    engine_.RemoveSystem(system);
  }
  // The last saves (those of the objects just destroyed too) reach the disk before the
  // game goes on to exit.
  platform::SaveWorker::Shared().Stop();
}

}  // namespace torre
