#include "game/player_motor.h"

#include <gtest/gtest.h>

#include "game/player_collision.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

using platform::GameObject;

class Motor : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine->AddSystem(&physics);
    platform::Time::SetFixedDeltaTime(0.02f);
    ball = GameObject::Create("Ball");
    body = ball->AddComponent<platform::Rigidbody>();
    ball->AddComponent<platform::SphereCollider>(0.25f);
    collision = ball->AddComponent<torre::PlayerCollision>();
    motor = ball->AddComponent<torre::PlayerMotor>();
    motor->rb = body;
    motor->pc = collision;
    motor->jumpVelocity = 500;  // 10 units/s at a 0.02 s step
    motor->fallVelocityLimit = 8;
    motor->tempVelocityLimit = 8;
    motor->maxFallVelocity = 20;
    motor->fallMultiplier = 1;
    motor->fallAcceleration = 0.5f;
    motor->boostFallVelocity = 15;
    Step(0.02f);
  }
  void TearDown() override {
    engine->RemoveSystem(&physics);
    EngineTest::TearDown();
  }
  void FixedStep() { Step(0.02f); }

  platform::PhysicsWorld physics;
  GameObject* ball = nullptr;
  platform::Rigidbody* body = nullptr;
  torre::PlayerCollision* collision = nullptr;
  torre::PlayerMotor* motor = nullptr;
};

TEST_F(Motor, AJumpIsTheLaunchFactorTimesTheStep) {
  body->SetVelocity({3, -4, 0});
  motor->Saltar();
  EXPECT_EQ(body->velocity(), glm::vec3(0, 10, 0));
}

TEST_F(Motor, FallControlCases) {
  // Rising: the extra gravity slows it by g x fallMultiplier x step on top of the world's.
  body->SetVelocity({0, 5, 0});
  motor->FixedUpdate();
  EXPECT_NEAR(body->velocity().y, 5 - 9.81f * 0.02f, 1e-4);

  // At the cap: held at the cap, and the cap grows by (1 + acceleration x step).
  body->SetVelocity({0, -9, 0});
  motor->FixedUpdate();
  EXPECT_FLOAT_EQ(body->velocity().y, -8);
  EXPECT_FLOAT_EQ(motor->tempVelocityLimit, 8 * (1 + 0.5f * 0.02f));

  // Past the ceiling: exactly the ceiling, even while rising.
  motor->tempVelocityLimit = 21;
  body->SetVelocity({0, 10, 0});
  motor->FixedUpdate();
  EXPECT_FLOAT_EQ(body->velocity().y, -20);

  // Boost: a constant fall, the cap untouched.
  motor->estaEnBoost = true;
  motor->tempVelocityLimit = 8;
  motor->FixedUpdate();
  EXPECT_EQ(body->velocity(), glm::vec3(0, -15, 0));
  EXPECT_FLOAT_EQ(motor->tempVelocityLimit, 8);

  // Dead: held still with the body's own gravity off, whatever else is set.
  collision->isDead = true;
  motor->FixedUpdate();
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(body->useGravity());
}

TEST_F(Motor, AStuckBallIsLaunchedAfterMoreThanHalfASecond) {
  body->SetUseGravity(false);
  body->SetIsKinematic(true);  // nothing moves it but the motor's launch
  motor->previousPosition = ball->transform().position();
  Steps(4, 0.125f);  // exactly 0.5 s (0.125 adds up without rounding): not yet
  EXPECT_NE(body->velocity().y, 10);
  Step(0.125f);
  EXPECT_FLOAT_EQ(body->velocity().y, 10) << "launched in the frame the time passed 0.5 s";
}

TEST_F(Motor, ResetRestoresTheStartProfileOnly) {
  motor->jumpVelocity = 1;
  motor->tempVelocityLimit = 3;
  motor->estaEnBoost = true;
  motor->ResetValoresSalto();
  EXPECT_EQ(motor->jumpVelocity, 500);
  EXPECT_EQ(motor->tempVelocityLimit, 3);
  EXPECT_TRUE(motor->estaEnBoost);
}
