#pragma once
// What a contact or a ray cast reports. Collisions hold weak references, so a record
// kept after its callback (the run controller keeps the fatal one) never dangles.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {

class Collider;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.0f};   // on the other collider's surface
  glm::vec3 normal{0.0f};  // unit, from the other collider towards this one
  float separation = 0;    // distance between the surfaces; negative while they overlap
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

// Handed to OnCollisionEnter of each side: every field describes the other side.
struct Collision {
  Ref<Collider> collider;      // the other collider
  Ref<GameObject> gameObject;  // its object
  Ref<Rigidbody> rigidbody;    // the body it belongs to, or none for a static collider
  // The other side's velocity minus this side's, as they met (before the contact was resolved).
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;  // at least one

  [[nodiscard]] int contactCount() const { return static_cast<int>(contacts.size()); }
  // Throws std::out_of_range for an index outside 0..contactCount()-1.
  [[nodiscard]] const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the surface that was hit, facing the ray's origin
  float distance = 0;      // from the ray's origin
  Ref<Collider> collider;
};

// Whether ray casts see trigger colliders.
enum class QueryTriggers { Ignore, Collide };

}  // namespace platform
