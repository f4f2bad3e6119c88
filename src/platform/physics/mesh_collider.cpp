#include "platform/physics/mesh_collider.h"

#include <unordered_map>

#include "platform/core/log.h"

namespace platform {
namespace {

// Whether the mesh passes PhysicsMesh::Validate, checked once per mesh: a mesh is never
// changed once handed over, and every segment of every pooled ring copy hands over one
// of a few dozen shared meshes, whose arrays were walked again for each copy.
bool Usable(const std::shared_ptr<const PhysicsMesh>& mesh) {
  static std::unordered_map<const PhysicsMesh*, std::weak_ptr<const PhysicsMesh>> usable;
  if (const auto found = usable.find(mesh.get()); found != usable.end() && found->second.lock() == mesh) return true;
  if (!mesh->Validate().empty()) return false;
  constexpr std::size_t kPurgeAbove = 256;  // meshes made and dropped (tests) leave dead entries
  if (usable.size() > kPurgeAbove) std::erase_if(usable, [](const auto& entry) { return entry.second.expired(); });
  usable[mesh.get()] = mesh;
  return true;
}

}  // namespace

MeshCollider::MeshCollider(std::shared_ptr<const PhysicsMesh> mesh) {
  SetSharedMesh(std::move(mesh));
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh) {
  if (mesh == mesh_) return;
  if (mesh && !Usable(mesh)) {
    Debug::LogError("MeshCollider: mesh refused: " + mesh->Validate());
    mesh.reset();
  }
  mesh_ = std::move(mesh);
  ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.mesh = mesh_;
  return s;
}

}  // namespace platform
