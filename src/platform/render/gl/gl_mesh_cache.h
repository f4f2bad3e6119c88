#pragma once
// Each mesh's vertices and indices in GL buffers, uploaded the first time it is
// drawn and kept by mesh id; buffers of meshes that no longer exist are freed.
// Needs the GL context that made it to be current for its whole life.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/mesh.h"

namespace platform {

class GlMeshCache {
 public:
  // The per-instance attributes (locations 3 to 8) read from the buffer bound to
  // GL_ARRAY_BUFFER when a mesh's VAO is bound and PointInstances is called.
  static constexpr unsigned kFirstInstanceAttribute = 3;
  // The mesh's own vertex colour (white for meshes without colours).
  static constexpr unsigned kVertexColorAttribute = 9;

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  struct Entry {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    std::weak_ptr<const Mesh> mesh;
  };
  // Binds the mesh's VAO (uploading it first if new) and returns its entry.
  const Entry& Bind(const std::shared_ptr<const Mesh>& mesh);
  // Points the bound VAO's instance attributes at `instanceBuffer` from `firstInstance`.
  static void PointInstances(unsigned instanceBuffer, std::uint32_t firstInstance);
  // Frees the buffers of meshes that are gone.
  void Sweep();

  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] std::size_t uploads() const { return uploads_; }

 private:
  static void Release(Entry& entry);

  std::unordered_map<std::uint32_t, Entry> entries_;
  std::size_t uploads_ = 0;
};

}  // namespace platform
