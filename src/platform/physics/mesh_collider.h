#pragma once
// A triangle mesh collider (ring segments, the finish platform). Meant for static
// colliders and kinematic bodies: two meshes never collide with each other. Do not
// change a mesh after handing it over; give the collider a new one instead.
#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/physics_mesh.h"

namespace platform {

class MeshCollider final : public Collider {
 public:
  explicit MeshCollider(std::shared_ptr<const PhysicsMesh> mesh = nullptr);

  [[nodiscard]] const std::shared_ptr<const PhysicsMesh>& sharedMesh() const { return mesh_; }
  // A mesh that fails PhysicsMesh::Validate is refused with an error; the collider keeps no mesh.
  void SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh);
  [[nodiscard]] ColliderShape shape() const override;

 private:
  std::shared_ptr<const PhysicsMesh> mesh_;
};

}  // namespace platform
