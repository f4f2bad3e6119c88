#pragma once
// Procedural meshes by parameters. Every shape is centred on its object's origin;
// angles are degrees. BuildMesh logs an error naming the bad parameter and returns
// nullptr for parameters that make no mesh (negative sizes, NaN, no segments).
#include <glm/glm.hpp>
#include <memory>
#include <tuple>
#include <variant>

#include "platform/render/mesh.h"

namespace platform {

// An annular sector: the ring segments of the tower. The arc starts at angle 0 on
// +z and runs towards +x (the way a positive yaw of its transform turns it) for
// `angle` degrees; the slab spans `thickness` along y, centred on y = 0. The four
// long edges are rounded with radius `bevel` (0 gives sharp edges).
struct RingSectorShape {
  float innerRadius = 1.0f;
  float outerRadius = 2.0f;
  float angle = 45.0f;  // span, (0, 360]
  float thickness = 0.3f;
  float bevel = 0.05f;    // < half of the smaller of width and thickness
  int arcSegments = 0;    // 0: one per 7.5 degrees of arc
  int bevelSegments = 3;  // per rounded edge
  [[nodiscard]] auto Key() const {
    return std::tuple(innerRadius, outerRadius, angle, thickness, bevel, arcSegments, bevelSegments);
  }
  friend bool operator==(const RingSectorShape& a, const RingSectorShape& b) { return a.Key() == b.Key(); }
};

// Along y, from -height/2 to height/2.
struct CylinderShape {
  float radius = 0.5f;
  float height = 2.0f;
  int segments = 24;
  [[nodiscard]] auto Key() const { return std::tuple(radius, height, segments); }
  friend bool operator==(const CylinderShape& a, const CylinderShape& b) { return a.Key() == b.Key(); }
};

struct SphereShape {
  float radius = 0.5f;
  int longitudeSegments = 24;
  int latitudeSegments = 16;
  [[nodiscard]] auto Key() const { return std::tuple(radius, longitudeSegments, latitudeSegments); }
  friend bool operator==(const SphereShape& a, const SphereShape& b) { return a.Key() == b.Key(); }
};

// Along y; `height` is the whole length, caps included (at least 2 * radius).
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;
  int segments = 24;
  int capRings = 8;  // latitude rings per cap
  [[nodiscard]] auto Key() const { return std::tuple(radius, height, segments, capRings); }
  friend bool operator==(const CapsuleShape& a, const CapsuleShape& b) { return a.Key() == b.Key(); }
};

struct CubeShape {
  glm::vec3 size{1.0f};
  [[nodiscard]] auto Key() const { return std::tuple(size.x, size.y, size.z); }
  friend bool operator==(const CubeShape& a, const CubeShape& b) { return a.Key() == b.Key(); }
};

// In the xy plane, facing -z (towards a camera that looks along +z); uv (0,0) at the
// bottom left. Sprites are drawn on it.
struct QuadShape {
  glm::vec2 size{1.0f};
  [[nodiscard]] auto Key() const { return std::tuple(size.x, size.y); }
  friend bool operator==(const QuadShape& a, const QuadShape& b) { return a.Key() == b.Key(); }
};

using MeshShape = std::variant<RingSectorShape, CylinderShape, SphereShape, CapsuleShape, CubeShape, QuadShape>;

[[nodiscard]] std::shared_ptr<const Mesh> BuildMesh(const MeshShape& shape);

}  // namespace platform
