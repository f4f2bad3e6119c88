/*
 * Checks a pool that creates its copies up front and then hands them out in turn, reusing the
 * oldest when all have been out. Each test builds a pooler with one small pool of coins, so a few
 * spawns are enough to come round to the first copy again. The tests also cover where a spawned
 * copy hangs and stands, and what an unknown pool name does.
 */
#include "game/object_pooler.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using platform::GameObject;

namespace {

// Counts how often its object becomes visible.
struct Shown : platform::Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

platform::Template CoinTemplate() {
  return {"Moneda", [] {
            GameObject* coin = GameObject::Create("Moneda");
            coin->AddComponent<Shown>();
            return coin;
          }};
}

}  // namespace

class Pools : public testing_support::EngineTest {
 protected:
  torre::ObjectPooler* MakePooler(int size) {
    // Fields are set before Awake, as a scene build does.
    GameObject* holder = GameObject::Create("ObjectPooler");
    // An inactive holder puts off Awake until the pools are filled in; on an active one it would
    // run inside AddComponent and find the list empty.
    holder->SetActive(false);
    auto* pooler = holder->AddComponent<torre::ObjectPooler>();
    pooler->pools = {{CoinTemplate(), size}};
    holder->SetActive(true);
    return pooler;
  }
};

TEST_F(Pools, HandsOutARingOldestFirst) {
  auto* pooler = MakePooler(3);
  ASSERT_EQ(pooler->poolDictionary["Moneda"].size(), 3u);
  const glm::quat none(1, 0, 0, 0);
  GameObject* first = pooler->SpawnFromPool("Moneda", {0, 1, 0}, none);
  pooler->SpawnFromPool("Moneda", {0, 2, 0}, none);
  pooler->SpawnFromPool("Moneda", {0, 3, 0}, none);
  GameObject* fourth = pooler->SpawnFromPool("Moneda", {0, 4, 0}, none);
  EXPECT_EQ(fourth, first) << "the fourth call takes the first copy again";
  EXPECT_EQ(fourth->transform().position(), glm::vec3(0, 4, 0));
  // The fourth call adds no third count, because the copy was still active when it was taken
  // again.
  EXPECT_EQ(first->GetComponent<Shown>()->enables, 2) << "shown once at creation, once when first handed out";
  EXPECT_EQ(pooler->poolDictionary["Moneda"].size(), 3u) << "objects never leave their ring";
}

TEST_F(Pools, ParentKeepsWorldPoseAndNoParentKeepsThePlace) {
  auto* pooler = MakePooler(2);
  GameObject* world = GameObject::Create("World");
  // The quarter turn makes the check tell: if (1, 2, 3) were taken as a local position, x and z
  // would change places in the world.
  world->transform().SetLocalEulerAngles({0, 90, 0});
  GameObject* coin = pooler->SpawnFromPool("Moneda", {1, 2, 3}, glm::quat(1, 0, 0, 0), &world->transform());
  EXPECT_EQ(coin->transform().parent(), &world->transform());
  EXPECT_NEAR(coin->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(coin->transform().position().z, 3, 1e-4);
  // Uses up the second of the two copies, so that the next call comes back to the first.
  pooler->SpawnFromPool("Moneda", {0, 0, 0}, glm::quat(1, 0, 0, 0));
  GameObject* again = pooler->SpawnFromPool("Moneda", {0, 5, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(again, coin);
  EXPECT_EQ(again->transform().parent(), &world->transform()) << "no parent leaves it under the previous one";
}

TEST_F(Pools, UnknownNamesWarnAndDisableHidesTheRing) {
  auto* pooler = MakePooler(2);
  EXPECT_EQ(pooler->SpawnFromPool("Nada", {}, glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(Logged("No existe un Pool con nombre 'Nada'."));
  GameObject* coin = pooler->SpawnFromPool("Moneda", {}, glm::quat(1, 0, 0, 0));
  pooler->DisableAllObjectsOnPool("Moneda");
  EXPECT_FALSE(coin->activeSelf());
  const auto lines = logLines.size();
  pooler->DisableAllObjectsOnPool("Nada");
  EXPECT_EQ(logLines.size(), lines);
  EXPECT_EQ(torre::ObjectPooler::Instance.get(), pooler);
}
