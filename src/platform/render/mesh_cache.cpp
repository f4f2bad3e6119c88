/*
 * Hands equal shapes one shared mesh, building it on the first request, and lets a sweep drop the
 * entries that had neither a request since the previous sweep nor an owner outside the cache.
 */
#include "platform/render/mesh_cache.h"

#include <functional>
#include <iterator>
#include <tuple>

namespace platform {
namespace {

template <class T>
void Combine(std::size_t& seed, const T& value) {
  seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace

std::size_t MeshCache::ShapeHash::operator()(const MeshShape& shape) const {
  std::size_t seed = shape.index();
  std::visit(
      [&seed](const auto& s) { std::apply([&seed](const auto&... field) { (Combine(seed, field), ...); }, s.Key()); },
      shape);
  return seed;
}

MeshCache& MeshCache::Shared() {
  static MeshCache cache;
  return cache;
}

std::shared_ptr<const Mesh> MeshCache::Get(const MeshShape& shape) {
  if (auto found = meshes_.find(shape); found != meshes_.end()) {
    found->second.askedFor = true;
    return found->second.mesh;
  }
  std::shared_ptr<const Mesh> mesh = BuildMesh(shape);
  // A failed build is not stored, so asking again for the same bad shape builds, and logs, again.
  if (mesh) meshes_.emplace(shape, Entry{mesh});
  return mesh;
}

void MeshCache::ReleaseUnused() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    Entry& entry = it->second;
    // A count of 1 is the cache's own pointer. A mesh just handed out and let go survives this
    // sweep through its flag and goes at the next.
    const bool unused = !entry.askedFor && entry.mesh.use_count() == 1;
    entry.askedFor = false;
    it = unused ? meshes_.erase(it) : std::next(it);
  }
}

}  // namespace platform
