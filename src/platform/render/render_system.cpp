/*
 * Drives the per-frame render work: effects are advanced in Animate, then Render collects the main
 * camera's view into a frame kept between calls and passes it to the backend. The constructor and
 * destructor maintain the pointer that Current returns.
 */
#include "platform/render/render_system.h"

#include <cassert>

#include "platform/render/camera.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/render_registry.h"
#include "platform/render/scene_query.h"

namespace platform {
namespace {

RenderSystem* current = nullptr;

}  // namespace

RenderSystem::RenderSystem() {
  assert(!current && "only one render system at a time");
  current = this;
}

RenderSystem::~RenderSystem() {
  // Clears the pointer only if it is still this instance's, so another registered system stays
  // current.
  if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::Current() {
  return current;
}

void RenderSystem::Animate(float dt) {
  // Simulating calls no game code, so the list cannot change under the loop.
  for (internal::Simulated* effect : internal::SimulatedEffects().items()) effect->Simulate(dt);
}

void RenderSystem::Render() {
  if (!backend_) return;
  const Camera* camera = Camera::main();
  // Without a main camera the previous frame's contents stay in frame_.
  if (!camera) return;
  CollectFrame(*camera, frame_);
  backend_->Draw(frame_);
}

void RenderSystem::SceneUnloading() {
  MeshCache::Shared().ReleaseUnused();
}

}  // namespace platform
