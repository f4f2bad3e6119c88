#pragma once
// Triangle meshes as plain data, shared read-only between every renderer that draws
// them (a std::shared_ptr<const Mesh>), so that identical ring segments are one batch.
//
// Winding: coordinates are left-handed, so a front face winds clockwise seen from
// outside; cross(b - a, c - a) of a triangle (a, b, c) points along its outward
// normal. A GL renderer using left-handed matrices draws them with glFrontFace(GL_CW).
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

#include "platform/core/color.h"

namespace platform {

// An axis-aligned box.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  [[nodiscard]] glm::vec3 center() const { return (min + max) * 0.5f; }
  [[nodiscard]] glm::vec3 size() const { return max - min; }
  // The box around this box carried through `matrix`.
  [[nodiscard]] Bounds Transformed(const glm::mat4& matrix) const;
};

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;      // one per position
  std::vector<glm::vec2> uvs;          // one per position
  std::vector<std::uint32_t> indices;  // three per triangle
  // Empty, or one per position: multiplies the material colour, so one mesh can carry
  // several fixed colours (a model's painted details) and still be one draw.
  std::vector<Color> colors;
};

// What a mesh collider needs: the vertices and the triangle list.
struct MeshTriangles {
  std::span<const glm::vec3> positions;
  std::span<const std::uint32_t> indices;
};

class Mesh {
 public:
  // Throws std::invalid_argument when the arrays disagree in length or an index
  // points past the vertices.
  explicit Mesh(MeshData data, std::string name = "Mesh");
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // Unique per mesh for the whole run; batches are keyed by it.
  [[nodiscard]] std::uint32_t id() const { return id_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::vector<glm::vec3>& positions() const { return data_.positions; }
  [[nodiscard]] const std::vector<glm::vec3>& normals() const { return data_.normals; }
  [[nodiscard]] const std::vector<glm::vec2>& uvs() const { return data_.uvs; }
  [[nodiscard]] const std::vector<std::uint32_t>& indices() const { return data_.indices; }
  // Empty when the mesh has no colours of its own (it draws as white).
  [[nodiscard]] const std::vector<Color>& colors() const { return data_.colors; }
  [[nodiscard]] const Bounds& bounds() const { return bounds_; }
  [[nodiscard]] std::size_t vertexCount() const { return data_.positions.size(); }
  [[nodiscard]] std::size_t triangleCount() const { return data_.indices.size() / 3; }
  [[nodiscard]] MeshTriangles triangles() const { return {data_.positions, data_.indices}; }

 private:
  MeshData data_;
  std::string name_;
  std::uint32_t id_;
  Bounds bounds_;
};

}  // namespace platform
