/*
 * Registers a light with the renderer's list while it is enabled and derives its direction from
 * the object's transform.
 */
#include "platform/render/light.h"

#include "platform/core/transform.h"
#include "platform/render/render_registry.h"

namespace platform {

glm::vec3 Light::direction() const {
  return glm::normalize(transform().forward());
}

void Light::OnEnable() {
  internal::Lights().Add(this);
}
void Light::OnDisable() {
  internal::Lights().Remove(this);
}

}  // namespace platform
