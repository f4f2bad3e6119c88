/*
 * Feeds made-up finger touches to the orbit component and checks how far it turns the tower, then
 * checks the camera rig that trails the ball. Input is queued first, and the next step turns it
 * into rotacion, the turn of one frame, and localRotation, the running sum that the tower takes as
 * its yaw.
 */
#include "ball/orbit.h"

#include <gtest/gtest.h>

#include "ball/orbit_controller.h"
#include "platform/core/transform.h"
#include "platform/device/screen.h"
#include "support/engine_fixture.h"

using platform::GameObject;
using platform::InputFeed;

class OrbitInput : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    platform::Screen::SetSize(1000, 1000);
    tower = GameObject::Create("World");
    orbit = GameObject::Create("Ball")->AddComponent<torre::Orbit>();
    orbit->world = tower;
    orbit->sensitivityMob = 2;
    orbit->ajusteLag = 3;
    Step();  // Start
  }
  float Yaw() const { return platform::Transform::ToEuler(tower->transform().rotation()).y; }

  GameObject* tower = nullptr;
  torre::Orbit* orbit = nullptr;
};

TEST_F(OrbitInput, DragTurnsByDistanceOverFrameTimeWithLag) {
  // In the first row 10 px of 1000 is 0.01 of the screen; times sensitivity 2 and over 1/60 s that
  // is 1.2, negative for a drag to the right.
  struct Case {
    float frame;
    glm::vec2 move;
    float expected;  // degrees per frame
  };
  // sensitivityMob 2, modifier 1, ajusteLag 3; the screen is 1000 px square.
  for (const Case& c : {Case{1.0f / 60, {10, 0}, -1.2f}, Case{1.0f / 60, {-10, 0}, 1.2f},
                        Case{1.0f / 60, {0, 10}, 1.2f},  // vertical counts as a left drag
                        Case{0.3f, {100, 0}, -1.05085f}}) {
    // The cases share one component, so the last turn is cleared here, while localRotation keeps
    // adding up and is compared as a difference.
    orbit->rotacion = 0;
    InputFeed::FingerDown(0, {500, 500});
    Step(c.frame);
    EXPECT_EQ(orbit->rotacion, 0) << "a touch that begins does not turn";
    const float before = orbit->localRotation;
    InputFeed::FingerMove(0, glm::vec2(500, 500) + c.move);
    Step(c.frame);
    EXPECT_NEAR(orbit->rotacion, c.expected, 1e-3) << c.frame << " " << c.move.x << "," << c.move.y;
    EXPECT_NEAR(orbit->localRotation - before, c.expected, 1e-3);
    InputFeed::FingerUp(0, glm::vec2(500, 500) + c.move);
    Step(c.frame);
    // A further input frame drops the ended touch, so the next case can press finger 0 afresh.
    InputFeed::BeginFrame(clock->RealtimeSeconds());
  }
}

TEST_F(OrbitInput, HeldFingerStopsAndReleasedFlickCoastsDown) {
  InputFeed::FingerDown(0, {500, 500});
  Step();
  InputFeed::FingerMove(0, {400, 500});
  Step();
  EXPECT_GT(orbit->rotacion, 0);
  Step();  // stationary
  EXPECT_EQ(orbit->rotacion, 0);

  InputFeed::FingerUp(0, {400, 500});
  Step();
  Step();  // the touch is gone
  orbit->rotacion = 30;
  Step();
  // The 30 is cut to 5 first and then loses 11/60 of that in a 1/60 s step, leaving about 4.083.
  EXPECT_NEAR(orbit->rotacion, 5 * (1 - 11.0f / 60), 1e-4);
  const float yaw = orbit->localRotation;
  EXPECT_NEAR(Yaw(), std::fmod(yaw + 360, 360), 1e-2) << "the tower takes the accumulated yaw";
}

TEST_F(OrbitInput, AJumpOfTouchZeroAfterASecondFingerLiftsDoesNotTurn) {
  InputFeed::FingerDown(0, {500, 500});
  InputFeed::FingerDown(1, {100, 500});
  Step();
  Step();
  InputFeed::FingerUp(0, {500, 500});
  Step();  // finger 0 ends; touch 0 is still finger 0 in this frame
  // Touch 0 was last seen at x = 500, so 900 looks like a 400 px drag, which uncapped would be 0.4
  // * 2 * 60 = 48 degrees.
  InputFeed::FingerMove(1, {900, 500});
  Step();  // now touch 0 is finger 1 and it moved far
  EXPECT_EQ(orbit->prevTouchPosition, glm::vec2(900, 500));
  EXPECT_LE(std::abs(orbit->rotacion), 5.0f);
}

TEST_F(OrbitInput, CameraRigOnlyFollowsNewLowestHeights) {
  GameObject* ball = GameObject::Create("Ball2");
  GameObject* rig = GameObject::Create("orbit");
  auto* follow = rig->AddComponent<torre::OrbitController>();
  follow->player = ball;
  follow->playerPos = 0;
  rig->transform().SetPosition({0, 0, 0});
  ball->transform().SetPosition({0, -10, 0});
  Steps(60);
  EXPECT_LT(rig->transform().position().y, -9.0f);
  ball->transform().SetPosition({0, 5, 0});  // a bounce
  const float low = rig->transform().position().y;
  Steps(30);
  // At most rather than equal, because the rig may still be easing down towards -10 when the ball
  // bounces.
  EXPECT_LE(rig->transform().position().y, low);
  EXPECT_FLOAT_EQ(follow->playerPos, -10);
}
