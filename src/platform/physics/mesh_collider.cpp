#include "platform/physics/mesh_collider.h"

#include "platform/core/log.h"

namespace platform {

MeshCollider::MeshCollider(std::shared_ptr<const PhysicsMesh> mesh) {
  SetSharedMesh(std::move(mesh));
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh) {
  if (mesh == mesh_) return;
  if (mesh) {
    if (const std::string problem = mesh->Validate(); !problem.empty()) {
      Debug::LogError("MeshCollider: mesh refused: " + problem);
      mesh.reset();
    }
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
