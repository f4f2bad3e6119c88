#pragma once
// One mesh per distinct shape: every ring segment with the same parameters gets the
// same mesh (and so lands in the same batch). A mesh that nothing else holds and that
// was not asked for since the last ReleaseUnused goes at the next one (the render
// system calls it at every scene load), so each level's shapes do not stay for good
// while a restart of the same level finds its meshes still there.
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
  // Drops the meshes unused since the last call: held by nothing but the cache and not
  // handed out since.
  void ReleaseUnused();
  // Forgets the meshes; renderers keep the ones they hold.
  void Clear() { meshes_.clear(); }

 private:
  struct ShapeHash {
    std::size_t operator()(const MeshShape& shape) const;
  };
  struct Entry {
    std::shared_ptr<const Mesh> mesh;
    bool askedFor = true;  // handed out since the last ReleaseUnused
  };
  std::unordered_map<MeshShape, Entry, ShapeHash> meshes_;
};

}  // namespace platform
