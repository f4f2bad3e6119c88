/*
 * Validates a mesh's arrays once at construction and computes the box around its positions. The
 * accessors are read-only, so the checked lengths and index range hold for the mesh's lifetime.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

namespace platform {
namespace {

std::uint32_t NextMeshId() {
  static std::atomic<std::uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  // Arvo's method: each output axis takes the smaller and larger product per input axis.
  Bounds out;
  // Starts at the translation. With x scaled by -2 and moved by 10, a box from 1 to 3 adds -6 to
  // the minimum and -2 to the maximum, giving 4 to 8.
  out.min = out.max = glm::vec3(matrix[3]);
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      const float a = matrix[column][row] * min[column];
      const float b = matrix[column][row] * max[column];
      out.min[row] += std::min(a, b);
      out.max[row] += std::max(a, b);
    }
  }
  return out;
}

Mesh::Mesh(MeshData data, std::string name) : data_(std::move(data)), name_(std::move(name)), id_(NextMeshId()) {
  const std::size_t count = data_.positions.size();
  if (data_.normals.size() != count || data_.uvs.size() != count) {
    throw std::invalid_argument("Mesh '" + name_ + "': positions, normals and uvs must have the same length");
  }
  if (!data_.colors.empty() && data_.colors.size() != count) {
    throw std::invalid_argument("Mesh '" + name_ + "': colours must be none or one per position");
  }
  if (data_.indices.size() % 3 != 0) {
    throw std::invalid_argument("Mesh '" + name_ + "': the index count must be a multiple of 3");
  }
  for (std::uint32_t index : data_.indices) {
    if (index >= count) throw std::invalid_argument("Mesh '" + name_ + "': an index points past the vertices");
  }
  // A mesh without vertices keeps the zero box instead of the inverted one below.
  if (count == 0) return;
  // Starts inverted so that the first position sets both corners; lowest() is needed because min()
  // is the smallest positive float.
  bounds_.min = glm::vec3(std::numeric_limits<float>::max());
  bounds_.max = glm::vec3(std::numeric_limits<float>::lowest());
  for (const glm::vec3& p : data_.positions) {
    bounds_.min = glm::min(bounds_.min, p);
    bounds_.max = glm::max(bounds_.max, p);
  }
}

}  // namespace platform
