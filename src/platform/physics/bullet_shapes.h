#pragma once
// Bullet shapes for colliders. A shape is built for one world scale (Bullet shapes
// carry their size); mesh shapes share one collision tree per PhysicsMesh, and each
// collider wraps it with its own scale.
#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>

#include "platform/physics/collider.h"
#include "platform/physics/physics_mesh.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace platform::internal {

// One mesh's collision tree, shared by every collider that uses the mesh.
struct MeshTree {
  std::shared_ptr<const PhysicsMesh> mesh;  // the arrays the tree reads
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
  // Which edges are inside a flat or gently bent surface: contacts there get the face's
  // normal instead of a tilted edge normal.
  std::unique_ptr<btTriangleInfoMap> edges;
  MeshTree();
  ~MeshTree();
};

// A built shape and what it keeps alive.
struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::shared_ptr<MeshTree> tree;                   // mesh colliders only
  btTransform offset = btTransform::getIdentity();  // shape frame in the object's (unscaled) frame: the scaled centre
  float innerRadius = 0;                            // largest sphere inside a convex shape (continuous collision)
};

class ShapeBuilder {
 public:
  // Nothing (a null shape) for a collider without usable geometry.
  [[nodiscard]] BuiltShape Build(const ColliderShape& description, glm::vec3 scale);
  // Gives `built` the size `scale` makes of `description` in place where the shape
  // allows it (a sphere about its object's origin); false when a new shape is needed.
  [[nodiscard]] static bool Resize(BuiltShape& built, const ColliderShape& description, glm::vec3 scale);

 private:
  [[nodiscard]] std::shared_ptr<MeshTree> Tree(const std::shared_ptr<const PhysicsMesh>& mesh);
  // Trees by mesh, kept for the world's life: a scene reload makes the same colliders
  // again, and building a tree (with its edge table) is the costly part of a load. Each
  // tree holds its mesh, so a key's address is never reused while it is here.
  std::unordered_map<const PhysicsMesh*, std::shared_ptr<MeshTree>> trees_;
};

// Corrects the normals of contacts on a mesh's inner edges; Bullet calls it for objects
// flagged CF_CUSTOM_MATERIAL_CALLBACK (set on mesh colliders only).
void InstallEdgeCorrection();

// Whether two scales give the same shape (decomposed world matrices jitter in the last bits).
[[nodiscard]] bool SameScale(glm::vec3 a, glm::vec3 b);

}  // namespace platform::internal
