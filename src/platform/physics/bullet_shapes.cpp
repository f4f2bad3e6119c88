/*
 * Turns collider descriptions into Bullet shapes sized for one world scale. Build makes a box or
 * sphere directly, while a mesh goes through Tree, which builds one collision tree per mesh,
 * caches it and lets each collider wrap it with its own scale. Resize spares a centred sphere that
 * rebuild. The edge callback, once installed, uses the edge table Tree attached to the mesh.
 */
#include "platform/physics/bullet_shapes.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"

namespace platform::internal {

MeshTree::MeshTree() = default;
MeshTree::~MeshTree() {
  // The tree goes before the arrays it reads; the edge map is only referred to by it.
  tree.reset();
  arrays.reset();
}

namespace {

// The mesh is always the second object of a convex-mesh contact.
bool AdjustEdgeContact(btManifoldPoint& point, const btCollisionObjectWrapper* other, int, int,
                       const btCollisionObjectWrapper* mesh, int part, int triangle) {
  // Bullet's helper takes the mesh first, so the two objects swap places here.
  btAdjustInternalEdgeContacts(point, mesh, other, part, triangle);
  return true;
}

// A sphere takes the largest of its object's scales.
float SphereRadius(const ColliderShape& d, glm::vec3 scale) {
  const glm::vec3 size = glm::abs(scale);
  // Radius 0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5.
  return std::abs(d.radius) * std::max({size.x, size.y, size.z});
}

}  // namespace

void InstallEdgeCorrection() {
  // The callback is one global pointer for the whole process, so installing it again changes
  // nothing.
  gContactAddedCallback = AdjustEdgeContact;
}

bool SameScale(glm::vec3 a, glm::vec3 b) {
  for (int i = 0; i < 3; ++i) {
    // The tolerance is absolute up to size 1 and relative above: 1e-5 at 0.1, 4e-5 at 4.
    if (std::abs(a[i] - b[i]) > 1e-5f * std::max(1.0f, std::abs(a[i]))) return false;
  }
  return true;
}

std::shared_ptr<MeshTree> ShapeBuilder::Tree(const std::shared_ptr<const PhysicsMesh>& mesh) {
  if (auto found = trees_.find(mesh.get()); found != trees_.end()) return found->second;
  auto tree = std::make_shared<MeshTree>();
  tree->mesh = mesh;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh->triangleCount());
  // Bullet only reads through these pointers.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
  // Bullet counts this stride in bytes per triangle, not per index: 3 * 4 = 12.
  part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
  part.m_numVertices = static_cast<int>(mesh->positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
  part.m_vertexStride = static_cast<int>(sizeof(glm::vec3));
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  tree->arrays = std::make_unique<btTriangleIndexVertexArray>();
  tree->arrays->addIndexedMesh(part, PHY_INTEGER);
  tree->tree = std::make_unique<btBvhTriangleMeshShape>(tree->arrays.get(), true, true);
  tree->edges = std::make_unique<btTriangleInfoMap>();
  // This also stores a raw pointer to the table in the tree, so MeshTree has to own both.
  btGenerateInternalEdgeInfo(tree->tree.get(), tree->edges.get());
  trees_[mesh.get()] = tree;
  return tree;
}

BuiltShape ShapeBuilder::Build(const ColliderShape& d, glm::vec3 scale) {
  BuiltShape built;
  const glm::vec3 size = glm::abs(scale);
  // The centre keeps the scale's sign while sizes drop it: centre x 1 under scale -2 lands at -2.
  built.offset = btTransform(btQuaternion::getIdentity(), ToBullet(d.center * scale));
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 half = glm::abs(d.size) * size * 0.5f;
      const float smallest = std::min({half.x, half.y, half.z});
      if (!(smallest > 0)) return {};
      auto box = std::make_unique<btBoxShape>(ToBullet(half));
      // Bullet keeps the margin inside the box; thin boxes need a thinner one.
      box->setMargin(std::min(box->getMargin(), smallest * 0.5f));
      built.innerRadius = smallest;
      built.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      const float radius = SphereRadius(d, scale);
      // Negated so that a NaN radius is refused along with zero.
      if (!(radius > 0)) return {};
      built.shape = std::make_unique<btSphereShape>(radius);
      built.innerRadius = radius;
      break;
    }
    case ColliderShape::Kind::Mesh: {
      if (!d.mesh || d.mesh->triangleCount() == 0 || !(std::min({size.x, size.y, size.z}) > 0)) return {};
      built.tree = Tree(d.mesh);
      // The signed scale goes in, so a mirrored object gets a mirrored mesh.
      built.shape = std::make_unique<btScaledBvhTriangleMeshShape>(built.tree->tree.get(), ToBullet(scale));
      built.offset.setIdentity();
      break;
    }
  }
  return built;
}

bool ShapeBuilder::Resize(BuiltShape& built, const ColliderShape& d, glm::vec3 scale) {
  const float radius = SphereRadius(d, scale);
  // An off-centre sphere's offset depends on the scale too, so it needs a full Build. On false
  // `built` is untouched.
  if (d.kind != ColliderShape::Kind::Sphere || !built.shape || d.center != glm::vec3(0.0f) || !(radius > 0)) {
    return false;
  }
  // The cast relies on `built` having been made from a sphere description.
  static_cast<btSphereShape&>(*built.shape).setUnscaledRadius(radius);
  built.innerRadius = radius;
  return true;
}

}  // namespace platform::internal
