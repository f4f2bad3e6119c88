/*
 * Holds the process-wide lists of live render components, each created on the first call to its
 * accessor, so registering works whatever the order of static initialization. The accessors return
 * references, so callers share one list per type.
 */
#include "platform/render/render_registry.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/render_system.h"

namespace platform::internal {

Registry<Renderer>& Renderers() {
  static Registry<Renderer> registry;
  return registry;
}

Registry<Camera>& Cameras() {
  static Registry<Camera> registry;
  return registry;
}

Registry<Light>& Lights() {
  static Registry<Light> registry;
  return registry;
}

Registry<Simulated>& SimulatedEffects() {
  static Registry<Simulated> registry;
  return registry;
}

void WarnIfNoRenderSystem(const char* component) {
  // One flag serves all component names, so only the first caller without a render system is
  // logged.
  static bool warned = false;
  if (warned || RenderSystem::Current()) return;
  warned = true;
  Debug::LogError(std::string(component) +
                  ": no RenderSystem, so particles and trails will not move. Create a platform::RenderSystem next to "
                  "the Engine and add it with Engine::AddSystem.");
}

}  // namespace platform::internal
