#include "platform/render/particle_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"

namespace platform::internal {
namespace {

constexpr float twoPi = 6.28318530717959f;

glm::vec3 RandomDirection() {
  const float z = Random::Range(-1.0f, 1.0f);
  const float phi = Random::Range(0.0f, twoPi);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// A uniform point of the unit disc as (distance from the centre, angle).
glm::vec2 RandomDiscPolar() {
  // One draw a statement, as everywhere: the order is then plain to see, not a rule of braces.
  const float distance = std::sqrt(Random::value());
  const float angle = Random::Range(0.0f, twoPi);
  return {distance, angle};
}

}  // namespace

EmitPoint SampleShape(const ParticleSystem::ShapeModule& shape) {
  if (!shape.enabled) return {};
  const float radius = std::max(0.0f, shape.radius);
  switch (shape.shapeType) {
    case ParticleSystemShapeType::Sphere:
    case ParticleSystemShapeType::Hemisphere: {
      glm::vec3 dir = RandomDirection();
      if (shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::abs(dir.z);
      return {dir * (radius * std::cbrt(Random::value())), dir};
    }
    case ParticleSystemShapeType::Cone: {
      const glm::vec2 polar = RandomDiscPolar();
      const glm::vec3 radial(std::cos(polar.y), std::sin(polar.y), 0);
      // Particles from the rim lean out by the full angle, from the centre not at all.
      const float tilt = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * polar.x;
      return {radial * (radius * polar.x), radial * std::sin(tilt) + glm::vec3(0, 0, std::cos(tilt))};
    }
    case ParticleSystemShapeType::Circle: {
      const glm::vec2 polar = RandomDiscPolar();
      const glm::vec3 radial(std::cos(polar.y), std::sin(polar.y), 0);
      return {radial * (radius * polar.x), radial};
    }
  }
  return {};
}

}  // namespace platform::internal
