// The components that follow, face or track other scene objects.
#include "ball/follow_player.h"
#include "ball/look_at_camera.h"
#include "ball/particulas_controller.h"
#include "ball/tracking.h"
#include "world_objects_fixture.h"

namespace world_objects_test {
namespace {

using platform::GameObject;

TEST_F(WorldObjectsTest, TrackingEasesInAndSettlesFiveUnitsNearer) {
  GameObject* target = GameObject::Create("Ball");
  target->transform().SetPosition({1, 2, 3});
  auto* tracking = GameObject::Create("Follower")->AddComponent<torre::Tracking>();
  tracking->trackingTarget = target;

  Step();
  // Fixed step 0.02 x followSpeed 5: a tenth of the way per frame.
  ExpectNear(tracking->transform().position(), glm::vec3(0.1f, 0.2f, -0.2f));
  // Each frame leaves nine tenths of the gap, so after 300 frames nothing measurable remains. The
  // goal is the target's position with 5 taken from z: 3 - 5 = -2.
  Steps(300);
  ExpectNear(tracking->transform().position(), glm::vec3(1, 2, -2));

  // 0.02 * 1000 gives 20, which without a limit would throw the follower far past its goal.
  tracking->followSpeed = 1000;  // the fraction stops at the whole way
  target->transform().SetPosition({-4, 0, 0});
  Step();
  ExpectNear(tracking->transform().position(), glm::vec3(-4, 0, -5));
}

TEST_F(WorldObjectsTest, FollowPlayerTakesThePlayersPosition) {
  GameObject* ball = GameObject::Create("Ball");
  auto* follow = GameObject::Create("Follower")->AddComponent<torre::FollowPlayer>();
  follow->player = ball;
  ball->transform().SetPosition({0.5f, -7, -1.25f});
  Step();
  ExpectNear(follow->transform().position(), {0.5f, -7, -1.25f});
}

TEST_F(WorldObjectsTest, LookAtCameraPointsItsForwardAtTheCameraUpright) {
  MainCamera({3, 4, -5});
  GameObject* label = GameObject::Create("Label");
  label->transform().SetPosition({1, 1, 1});
  label->AddComponent<torre::LookAtCamera>();
  Step();
  // From the label at (1, 1, 1) to the camera at (3, 4, -5) is (2, 3, -6), made unit length
  // because forward is a direction.
  ExpectNear(label->transform().forward(), glm::normalize(glm::vec3(2, 3, -6)));
  EXPECT_NEAR(label->transform().right().y, 0, 1e-5f) << "no roll";
  // A level right axis would also fit a label hanging upside down; this rules that out.
  EXPECT_GT(label->transform().up().y, 0);
}

TEST_F(WorldObjectsTest, FallParticlesKeepTheRigsHeightOnly) {
  GameObject* rig = GameObject::Create("orbit");
  rig->transform().SetPosition({0, 10, 0});
  auto* particulas = GameObject::Create("Particulas")->AddComponent<torre::ParticulasController>();
  particulas->orbit = rig;
  particulas->transform().SetPosition({0.3f, 4, -2});
  Step();
  // The rig stands at 10 and the particles at 4, yet they stay: only a move of the rig sets their
  // height.
  ExpectNear(particulas->transform().position(), {0.3f, 4, -2});  // the rig has not moved yet

  rig->transform().SetPosition({5, 6, 7});
  Step();
  // The rig fell by 4, from 10 to 6. The particles land on 6, the rig's own height, and not on 4 -
  // 4 = 0; x and z remain theirs.
  ExpectNear(particulas->transform().position(), {0.3f, 6, -2});
  // The whole position is remembered, though only its height is used.
  ExpectNear(particulas->prevOrbitPos, {5, 6, 7});
}

}  // namespace
}  // namespace world_objects_test
