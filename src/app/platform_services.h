#pragma once
// Every platform service the game scene needs, made next to the engine and hooked
// into its frame in the order that matters: physics at the fixed step; animation,
// then sound (so animation events reach the sound in the same frame), then the
// renderer (which sees the frame's final poses); the ad network last; the save worker's
// news heard and the key-value store's waiting changes tried each frame. The save
// worker's thread runs while they exist.
#include <memory>

#include "platform/adsdk/ad_network.h"
#include "platform/analytics/analytics_service.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/storage/player_prefs.h"

namespace torre {

class PlatformServices {
 public:
  // `sound` is the output to play through (nullptr: silent, keeping time).
  PlatformServices(platform::Engine& engine, platform::AdNetworkSettings ads,
                   std::unique_ptr<platform::AudioOutput> sound = nullptr);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  platform::PhysicsWorld physics;
  platform::AnimationSystem animation;
  platform::AudioSystem audio;
  platform::RenderSystem render;
  platform::AdNetwork ads;
  platform::AnalyticsService analytics;
  platform::SaveWorkerFrame saves;

 private:
  platform::Engine& engine_;
};

}  // namespace torre
