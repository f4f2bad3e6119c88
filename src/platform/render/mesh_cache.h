#pragma once
// One mesh per distinct shape: every ring segment with the same parameters gets the
// same mesh (and so lands in the same batch). Meshes stay until Clear.
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/render/mesh.h"
#include "platform/render/mesh_shapes.h"

namespace platform {

class MeshCache {
 public:
  // The process-wide cache that scene builders share.
  [[nodiscard]] static MeshCache& Shared();

  // The mesh of `shape`, built on first use; nullptr (and an error line) for bad parameters.
  [[nodiscard]] std::shared_ptr<const Mesh> Get(const MeshShape& shape);
  [[nodiscard]] std::size_t size() const { return meshes_.size(); }
  // Forgets the meshes; renderers keep the ones they hold.
  void Clear() { meshes_.clear(); }

 private:
  struct ShapeHash {
    std::size_t operator()(const MeshShape& shape) const;
  };
  std::unordered_map<MeshShape, std::shared_ptr<const Mesh>, ShapeHash> meshes_;
};

}  // namespace platform
