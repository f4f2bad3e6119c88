#pragma once
// A fresh engine and physics world per test, and the scene pieces the physics tests
// share: a ball like the game's (a small sphere moving only vertically) and rings of
// annular mesh segments under a tower container.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace physics_test {

inline constexpr float kStep = 0.02f;
inline constexpr float kBallRadius = 0.25f;
inline constexpr float kRingThickness = 0.3f;
inline constexpr float kRingTop = kRingThickness / 2;  // a ring's top face above its origin
inline constexpr float kBallDistance = 1.25f;          // from the tower's axis
// The ball sits in front of the tower at (0, y, -kBallDistance): angle 270 degrees.
inline constexpr float kBallAngle = 270;

// Records every contact and trigger callback of its object; optional hooks react to them.
class ContactLog : public platform::Component {
 public:
  void OnCollisionEnter(const platform::Collision& c) override {
    collisions.push_back(c);
    if (onCollision) onCollision(c);
  }
  void OnTriggerEnter(platform::Collider& other) override {
    triggers.emplace_back(&other);
    if (onTrigger) onTrigger(other);
  }
  std::vector<platform::Collision> collisions;
  std::vector<platform::Ref<platform::Collider>> triggers;
  std::function<void(const platform::Collision&)> onCollision;
  std::function<void(platform::Collider&)> onTrigger;
};

// Holds its body at a constant velocity every physics step, as the ball's fall cap does.
class Driver : public platform::Component {
 public:
  void FixedUpdate() override {
    if (active) gameObject()->GetComponent<platform::Rigidbody>()->SetVelocity(velocity);
  }
  glm::vec3 velocity{0.0f};
  bool active = true;
};

struct Ball {
  platform::GameObject* object;
  platform::Rigidbody* body;
  platform::SphereCollider* collider;
  ContactLog* log;
  [[nodiscard]] float y() const { return object->transform().position().y; }
};

struct Ring {
  platform::GameObject* root;
  std::vector<platform::MeshCollider*> segments;  // by index; null where the gap is
  std::vector<ContactLog*> logs;
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  PhysicsTest() { engine->AddSystem(&physics); }

  // One frame of exactly one physics step.
  void PhysicsStep() { Step(kStep); }
  void PhysicsSteps(int n) {
    for (int i = 0; i < n; ++i) PhysicsStep();
  }

  // A ball at height y that may only move vertically, with gravity off unless asked.
  Ball MakeBall(float y, bool gravity = false) {
    auto* object = platform::GameObject::Create("Ball");
    object->transform().SetPosition({0, y, -kBallDistance});
    auto* body = object->AddComponent<platform::Rigidbody>();
    body->SetConstraints(platform::RigidbodyConstraints::FreezePositionX |
                         platform::RigidbodyConstraints::FreezePositionZ |
                         platform::RigidbodyConstraints::FreezeRotation);
    body->SetUseGravity(gravity);
    auto* collider = object->AddComponent<platform::SphereCollider>(kBallRadius);
    return {object, body, collider, object->AddComponent<ContactLog>()};
  }

  platform::GameObject* Tower() {
    if (!tower_) {
      tower_ = platform::GameObject::Create("World");
      tower_->tag = "World";
    }
    return tower_;
  }

  // Ten 36-degree segments at height y (minus those in `gaps`), turned so that the ball's
  // place in front of the tower lies at `ballAngle` of the ring's own angles.
  Ring MakeRing(float y, float ballAngle = kBallAngle, std::vector<int> gaps = {}) {
    Ring ring;
    ring.root = platform::GameObject::Create("Ring", &Tower()->transform());
    ring.root->tag = "Plataforma";
    ring.root->transform().SetLocalPosition({0, y, 0});
    ring.root->transform().SetLocalEulerAngles({0, ballAngle - kBallAngle, 0});
    for (int i = 0; i < 10; ++i) {
      if (std::find(gaps.begin(), gaps.end(), i) != gaps.end()) {
        ring.segments.push_back(nullptr);
        ring.logs.push_back(nullptr);
        continue;
      }
      auto* segment = platform::GameObject::Create("Segment" + std::to_string(i), &ring.root->transform());
      segment->tag = "Plataforma";
      // One shared mesh from 0 to 36 degrees, turned into place.
      segment->transform().SetLocalEulerAngles({0, -36.0f * static_cast<float>(i), 0});
      ring.segments.push_back(segment->AddComponent<platform::MeshCollider>(SegmentMesh()));
      ring.logs.push_back(segment->AddComponent<ContactLog>());
    }
    return ring;
  }

  static std::shared_ptr<const platform::PhysicsMesh> SegmentMesh() {
    static const auto mesh = std::make_shared<const platform::PhysicsMesh>(
        platform::MakeAnnularSector(0.5f, 2.0f, -kRingTop, kRingTop, 0, 36, 6));
    return mesh;
  }

  platform::PhysicsWorld physics;

 private:
  platform::GameObject* tower_ = nullptr;
};

}  // namespace physics_test
