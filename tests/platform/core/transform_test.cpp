/*
 * Checks how transforms combine with their parents, convert Euler angles and change parents. The
 * tests build small hierarchies, set local or world values, and compare the resulting world
 * positions within a small tolerance, since rotation arithmetic is not exact. The last one follows
 * how a new parent changes whether an object counts as active.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/game_object.h"
#include "support/engine_fixture.h"

using platform::GameObject;
using platform::Transform;

class Transforms : public testing_support::EngineTest {};

namespace {
void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST_F(Transforms, WorldPoseFollowsTheParent) {
  GameObject* tower = GameObject::Create("tower");
  GameObject* ring = GameObject::Create("ring", &tower->transform());
  ring->transform().SetLocalPosition({2, -3, 0});
  tower->transform().SetLocalScale({2, 2, 2});
  tower->transform().SetPosition({0, 10, 0});
  // Scale comes first, then the offset: (2, -3, 0) * 2 = (4, -6, 0), plus (0, 10, 0) gives (4, 4,
  // 0).
  ExpectNear(ring->transform().position(), {4, 4, 0});
  // Turning the tower by +90 degrees about y moves local +x to world -z.
  tower->transform().SetLocalScale({1, 1, 1});
  tower->transform().SetLocalEulerAngles({0, 90, 0});
  ExpectNear(ring->transform().position(), {0, 7, -2});
  ExpectNear(ring->transform().InverseTransformPoint(ring->transform().position()), {0, 0, 0});
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
  for (glm::vec3 e : {glm::vec3(0, 0, 0), glm::vec3(30, 45, 60), glm::vec3(0, 270, 0), glm::vec3(350, 10, 200)}) {
    const glm::vec3 back = Transform::ToEuler(Transform::FromEuler(e));
    const glm::quat a = Transform::FromEuler(e);
    const glm::quat b = Transform::FromEuler(back);
    // Compares rotations and not angles, because different Euler triples can describe the same
    // rotation. The absolute value is needed since q and -q are also the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  // Here the angles themselves matter: 270 must come back as 270, not as the equivalent -90.
  ExpectNear(Transform::ToEuler(Transform::FromEuler({0, 270, 0})), {0, 270, 0});
}

TEST_F(Transforms, ReparentingKeepsWorldPoseWhenAsked) {
  GameObject* a = GameObject::Create("a");
  a->transform().SetPosition({5, 0, 0});
  a->transform().SetLocalEulerAngles({0, 45, 0});
  GameObject* b = GameObject::Create("b");
  b->transform().SetPosition({1, 1, 1});
  b->transform().SetParent(&a->transform(), true);
  ExpectNear(b->transform().position(), {1, 1, 1});
  b->transform().SetParent(nullptr, false);
  // An object that loses its parent joins the end of the root list.
  EXPECT_EQ(engine->roots().back(), b);
  b->transform().SetParent(&a->transform(), true);
  a->transform().SetParent(&b->transform());  // a cycle is refused
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivates) {
  GameObject* pool = GameObject::Create("pool");
  pool->SetActive(false);
  GameObject* coin = GameObject::Create("coin");
  coin->transform().SetParent(&pool->transform());
  EXPECT_FALSE(coin->activeInHierarchy());
  // Only the pool's flag was off; the coin's own flag never changed, so leaving the pool makes it
  // active again.
  coin->transform().SetParent(nullptr);
  EXPECT_TRUE(coin->activeInHierarchy());
}
