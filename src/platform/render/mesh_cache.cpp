#include "platform/render/mesh_cache.h"

#include <functional>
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
  if (auto found = meshes_.find(shape); found != meshes_.end()) return found->second;
  std::shared_ptr<const Mesh> mesh = BuildMesh(shape);
  if (mesh) meshes_.emplace(shape, mesh);
  return mesh;
}

}  // namespace platform
