#pragma once
// A triangle mesh for colliders: positions and triangle indices only. Render meshes
// keep their own data; a collider shares this one (several colliders may use one
// mesh, and its collision tree is built once for all of them).
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace platform {

struct PhysicsMesh {
  std::vector<glm::vec3> positions;    // object space
  std::vector<std::uint32_t> indices;  // three per triangle

  [[nodiscard]] std::size_t triangleCount() const { return indices.size() / 3; }
  // Empty when the mesh can be used, otherwise what is wrong with it.
  [[nodiscard]] std::string Validate() const;
};

// The solid between two radii and two heights over an arc about the y axis: a ring
// segment or the finish platform. Angles are degrees measured from +x towards +z
// (a point at angle a is (r cos a, y, r sin a)), so turning the object by φ about y
// moves a local angle a to the world angle a − φ. `arcSteps` facets approximate the
// arc. An inner radius of 0 gives a pie slice. Bad arguments log an error and give an
// empty mesh.
[[nodiscard]] PhysicsMesh MakeAnnularSector(float innerRadius, float outerRadius, float bottom, float top,
                                            float startDegrees, float endDegrees, int arcSteps);

}  // namespace platform
