#pragma once
// Where a new particle starts and which way it flies, drawn from the emitter's shape.
#include <glm/glm.hpp>

#include "platform/render/particle_system.h"

namespace platform::internal {

struct EmitPoint {
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

[[nodiscard]] EmitPoint SampleShape(const ParticleSystem::ShapeModule& shape);

}  // namespace platform::internal
