/*
 * Lowers an axis object, hung under a moving holder, through one platform and onto another that
 * differs in tag and height. The controller must cut the parent link only at the one tagged
 * PlataformaFin, after which the holder's moves no longer reach the axis.
 */
#include "ball/eje_controller.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "world_objects_fixture.h"

namespace world_objects_test {
namespace {

using platform::GameObject;

// The tag is the only thing that tells a ring from the finish; the box is the same, 0.3 thick.
GameObject* Platform(const char* tag, float y) {
  GameObject* object = GameObject::Create(tag);
  object->tag = tag;
  object->transform().SetPosition({0, y, 0});
  object->AddComponent<platform::BoxCollider>(glm::vec3(4, 0.3f, 4));
  return object;
}

TEST_F(WorldObjectsTest, AxisLetsGoOfItsHolderAtTheFinishOnly) {
  Platform("Plataforma", 6);
  Platform("PlataformaFin", 0);
  GameObject* holder = GameObject::Create("orbit");
  holder->transform().SetPosition({0, 10, 0});
  GameObject* eje = GameObject::Create("Eje", &holder->transform());
  eje->transform().SetLocalPosition({0, -1, 0});
  eje->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
  eje->AddComponent<platform::BoxCollider>(glm::vec3(0.4f, 0.4f, 0.4f))->SetIsTrigger(true);
  eje->AddComponent<torre::EjeController>();

  // The holder follows the ball down through an ordinary ring and onto the finish.
  bool throughRing = false;
  // The axis starts at 9 and needs about 87 frames of 0.1 to touch the finish, so 200 only stops a
  // run that never lets go.
  for (int frame = 0; frame < 200 && eje->transform().parent(); ++frame) {
    holder->transform().Translate({0, -0.1f, 0});
    Step(0.02f);
    if (eje->transform().parent() && eje->transform().position().y < 5.5f) throughRing = true;
  }
  EXPECT_TRUE(throughRing) << "an ordinary ring does not hold the axis";
  ASSERT_EQ(eje->transform().parent(), nullptr) << "let go at the finish";
  const glm::vec3 left = eje->transform().position();
  // The finish's top is at 0.15 and half the axis is 0.2, so they meet at 0.35. The tolerance
  // allows for one step of 0.1.
  EXPECT_NEAR(left.y, 0.35f, 0.11f) << "where it met the finish platform";

  holder->transform().Translate({0, -3, 0});
  Step(0.02f);
  ExpectNear(eje->transform().position(), left);
}

}  // namespace
}  // namespace world_objects_test
