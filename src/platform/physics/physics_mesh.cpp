#include "platform/physics/physics_mesh.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/core/log.h"

namespace platform {

std::string PhysicsMesh::Validate() const {
  if (indices.empty()) return "the mesh has no triangles";
  if (indices.size() % 3 != 0) return "the index count " + std::to_string(indices.size()) + " is not a multiple of 3";
  for (std::uint32_t index : indices) {
    if (index >= positions.size()) {
      return "index " + std::to_string(index) + " is out of range (" + std::to_string(positions.size()) + " positions)";
    }
  }
  for (const glm::vec3& p : positions) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "a position is not finite";
  }
  return {};
}

namespace {

// Adds the quad a-b-c-d (in order around its edge) as two triangles.
void AddQuad(PhysicsMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

}  // namespace

PhysicsMesh MakeAnnularSector(float innerRadius, float outerRadius, float bottom, float top, float startDegrees,
                              float endDegrees, int arcSteps) {
  const float span = endDegrees - startDegrees;
  if (!(innerRadius >= 0 && outerRadius > innerRadius && top > bottom && span > 0 && span <= 360 && arcSteps >= 1)) {
    Debug::LogError(
        "MakeAnnularSector: needs 0 <= inner < outer radius, bottom < top, 0 < arc <= 360 degrees and "
        "at least one arc step");
    return {};
  }
  PhysicsMesh mesh;
  // Per arc vertex: inner bottom, inner top, outer bottom, outer top.
  for (int i = 0; i <= arcSteps; ++i) {
    const float a = glm::radians(startDegrees + span * static_cast<float>(i) / static_cast<float>(arcSteps));
    const float c = std::cos(a);
    const float s = std::sin(a);
    mesh.positions.push_back({innerRadius * c, bottom, innerRadius * s});
    mesh.positions.push_back({innerRadius * c, top, innerRadius * s});
    mesh.positions.push_back({outerRadius * c, bottom, outerRadius * s});
    mesh.positions.push_back({outerRadius * c, top, outerRadius * s});
  }
  const bool pie = innerRadius == 0;
  // Every triangle faces out of the solid ((b - a) x (c - a) points outwards): ray casts skip back faces.
  for (int i = 0; i < arcSteps; ++i) {
    const auto v = static_cast<std::uint32_t>(4 * i);
    const std::uint32_t n = v + 4;
    if (pie) {  // the inner edge is the axis: top and bottom are single triangles
      mesh.indices.insert(mesh.indices.end(), {v + 1, n + 3, v + 3, v + 0, v + 2, n + 2});
    } else {
      AddQuad(mesh, v + 1, n + 1, n + 3, v + 3);  // top
      AddQuad(mesh, v + 0, v + 2, n + 2, n + 0);  // bottom
      AddQuad(mesh, v + 0, n + 0, n + 1, v + 1);  // inner wall
    }
    AddQuad(mesh, v + 2, v + 3, n + 3, n + 2);  // outer wall
  }
  if (span < 360) {
    const auto last = static_cast<std::uint32_t>(4 * arcSteps);
    AddQuad(mesh, 0, 1, 3, 2);                              // start face
    AddQuad(mesh, last + 0, last + 2, last + 3, last + 1);  // end face
  }
  return mesh;
}

}  // namespace platform
