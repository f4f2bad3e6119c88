#include "ball/plataforma_controller.h"

#include <memory>
#include <vector>

#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_mesh.h"
#include "world_objects_fixture.h"

namespace world_objects_test {
namespace {

using platform::GameObject;

// A ring of segments with what a run leaves on it: a splash mark on a segment, a coin
// and a boost, plus a part of the template that must stay.
class RecycledPlatform : public WorldObjectsTest {
 protected:
  void SetUp() override {
    ring = GameObject::Create("Ring");
    ring->tag = "Plataforma";
    ring->AddComponent<torre::PlataformaController>();
    const auto mesh =
        std::make_shared<const platform::PhysicsMesh>(platform::MakeAnnularSector(0.5f, 2.0f, -0.15f, 0.15f, 0, 36, 6));
    for (int i = 0; i < 3; ++i) {
      GameObject* segment = GameObject::Create("Segment", &ring->transform());
      segment->tag = i == 2 ? "Muerte" : "Plataforma";
      colliders.push_back(segment->AddComponent<platform::MeshCollider>(mesh));
    }
    pass = GameObject::Create("Pass", &ring->transform());
    pass->tag = "Plataforma";
    mark = Tagged("SprSalpicadura", &colliders[0]->transform());
    coin = Tagged("Moneda", &ring->transform());
    boost = Tagged("Boost", &ring->transform());
  }

  static GameObject* Tagged(const char* tag, platform::Transform* parent) {
    GameObject* object = GameObject::Create(tag, parent);
    object->tag = tag;
    return object;
  }

  // What a run does to the ring: a mark lands, a coin and a boost are on it, and a
  // boost switches the segments' colliders off.
  void Use() {
    for (GameObject* left : {mark, coin, boost}) left->SetActive(true);
    for (platform::MeshCollider* collider : colliders) collider->SetEnabled(false);
  }

  void ExpectClean() {
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_FALSE(boost->activeSelf());
    for (platform::MeshCollider* collider : colliders) EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(pass->activeSelf()) << "the template's own parts stay";
  }

  GameObject* ring = nullptr;
  GameObject* pass = nullptr;
  GameObject* mark = nullptr;
  GameObject* coin = nullptr;
  GameObject* boost = nullptr;
  std::vector<platform::MeshCollider*> colliders;
};

TEST_F(RecycledPlatform, HidingThePlatformCleansIt) {
  Use();
  ring->SetActive(false);  // passed: the ring goes back to its pool
  ExpectClean();
}

TEST_F(RecycledPlatform, HandingItOutAgainCleansIt) {
  ring->SetActive(false);
  Use();  // left over while it waited (a mark parented to it, a boost's collider switch)
  ring->SetActive(true);
  ExpectClean();
  EXPECT_FALSE(mark->activeInHierarchy());
  for (platform::MeshCollider* collider : colliders) EXPECT_TRUE(collider->isActiveAndEnabled());

  // The ring is solid again: a ray from above meets its segment.
  Step(0.02f);
  const auto hit = physics.Raycast({1.25f * 0.9511f, 2, 1.25f * 0.309f}, {0, -1, 0}, 5);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider.get(), colliders[0]);
}

TEST_F(RecycledPlatform, LeavesWhatHidesUnderASwitchedOffPart) {
  // A coin inside a part the template keeps switched off is not the platform's to hide.
  GameObject* hidden = GameObject::Create("Hidden", &ring->transform());
  hidden->SetActive(false);
  GameObject* inner = Tagged("Moneda", &hidden->transform());
  ring->SetActive(false);
  ring->SetActive(true);
  EXPECT_TRUE(inner->activeSelf());
}

}  // namespace
}  // namespace world_objects_test
