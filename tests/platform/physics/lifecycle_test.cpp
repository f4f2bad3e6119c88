// Colliders and bodies leaving and rejoining the world mid-contact: no stale events,
// and a pair that touches again begins anew.
#include <functional>

#include "physics_fixture.h"
#include "platform/core/log.h"

namespace physics_test {
namespace {

// Brings balls into contact with boxes and rings, then disables, deactivates or destroys one side
// and counts what the ContactLog components recorded. A log only grows, so an unchanged count
// means silence and one more entry means a new enter event. The parameterized test takes its way
// of leaving from a table of lambdas, called with false and then true around physics steps. Other
// tests change the scene from inside callbacks, where creation order decides which side is told
// first. The last test builds its own engine, because its world has to die before the components
// do.
constexpr float kFloorTop = 0.5f;

struct Resting {
  Ball ball;
  platform::GameObject* floor;
  platform::BoxCollider* floorCollider;
  ContactLog* floorLog;
};

// One way of leaving the world: set(r, false) takes a side out and set(r, true) must fully undo
// it, as the test runs the pair twice. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct OutAndBack {
  const char* name;
  std::function<void(Resting&, bool in)> set;
};

class OutAndBackTest : public PhysicsTest, public ::testing::WithParamInterface<OutAndBack> {
 protected:
  // The floor's collider and log start as null because the floor object has to exist before
  // components can be added to it. Both are in place before the first step, so the floor's log
  // hears the first contact too.
  Resting MakeResting() {
    Resting r{MakeBall(kFloorTop + kBallRadius + 0.05f, true), platform::GameObject::Create("Floor"), nullptr, nullptr};
    r.floor->transform().SetPosition({0, 0, -kBallDistance});
    // A height of 1 centred on y = 0 puts the top face at 0.5, which is kFloorTop.
    r.floorCollider = r.floor->AddComponent<platform::BoxCollider>(glm::vec3(2, 1, 2));
    r.floorLog = r.floor->AddComponent<ContactLog>();
    // Falling 0.05 takes about 0.1 s, or five steps, so 30 steps leave ample time to come to rest.
    PhysicsSteps(30);
    return r;
  }
};

TEST_P(OutAndBackTest, TouchingAgainIsANewEnterAndNothingIsReportedMeanwhile) {
  Resting r = MakeResting();
  // A lasting contact is reported once, not once per step. The counts below build on this 1, so
  // the test stops here if it is wrong.
  ASSERT_EQ(r.ball.log->collisions.size(), 1u);
  ASSERT_EQ(r.floorLog->collisions.size(), 1u);

  GetParam().set(r, false);  // out for a step
  // If the floor is what left, the ball falls freely for this step, but only by about 9.81 * 0.02
  // * 0.02 = 0.004 units. It is therefore still touching when the floor returns.
  PhysicsStep();
  EXPECT_EQ(r.ball.log->collisions.size(), 1u);
  EXPECT_EQ(r.floorLog->collisions.size(), 1u);
  GetParam().set(r, true);
  PhysicsStep();
  EXPECT_EQ(r.ball.log->collisions.size(), 2u);
  EXPECT_EQ(r.floorLog->collisions.size(), 2u);

  // No step sees the pair apart here, so comparing the touching pairs of two steps would show no
  // change. Leaving must itself end the contact for the third enter to come, and the ten steps
  // show that it comes only once.
  GetParam().set(r, false);  // out and back between two steps
  GetParam().set(r, true);
  PhysicsSteps(10);
  EXPECT_EQ(r.ball.log->collisions.size(), 3u);
  EXPECT_EQ(r.floorLog->collisions.size(), 3u);
  EXPECT_NEAR(r.ball.y(), kFloorTop + kBallRadius, 0.02f);
}

// The rows vary which side leaves and how much of it: a collider, a whole object, the body alone,
// or just the body's collision detection. With BallBodyDisabled the sphere collider itself stays
// enabled.
INSTANTIATE_TEST_SUITE_P(
    Ways, OutAndBackTest,
    ::testing::Values(OutAndBack{"FloorColliderDisabled", [](Resting& r, bool in) { r.floorCollider->SetEnabled(in); }},
                      OutAndBack{"FloorDeactivated", [](Resting& r, bool in) { r.floor->SetActive(in); }},
                      OutAndBack{"BallColliderDisabled", [](Resting& r, bool in) { r.ball.collider->SetEnabled(in); }},
                      OutAndBack{"BallDeactivated", [](Resting& r, bool in) { r.ball.object->SetActive(in); }},
                      OutAndBack{"BallBodyDisabled", [](Resting& r, bool in) { r.ball.body->SetEnabled(in); }},
                      OutAndBack{"BallDetectsNothing",
                                 [](Resting& r, bool in) { r.ball.body->SetDetectCollisions(in); }}),
    [](const ::testing::TestParamInfo<OutAndBack>& info) { return info.param.name; });

TEST_F(PhysicsTest, DestroyingEitherSideMidContactEndsItQuietly) {
  Ball ball = MakeBall(kFloorTop + kBallRadius, true);
  auto* floor = platform::GameObject::Create("Floor");
  floor->transform().SetPosition({0, 0, -kBallDistance});
  floor->AddComponent<platform::BoxCollider>(glm::vec3(2, 1, 2));
  auto* lower = platform::GameObject::Create("Lower");
  lower->transform().SetPosition({0, -3, -kBallDistance});
  lower->AddComponent<platform::BoxCollider>(glm::vec3(2, 1, 2));
  PhysicsSteps(5);
  ASSERT_EQ(ball.log->collisions.size(), 1u);

  platform::Destroy(floor);
  // The lower box's top is at -2.5, so the ball drops 3 units in about 0.78 s, or 39 steps. The
  // count of 2 also shows that destroying the floor added no event of its own.
  PhysicsSteps(60);  // falls onto the lower box
  ASSERT_EQ(ball.log->collisions.size(), 2u);
  EXPECT_EQ(ball.log->collisions.back().gameObject->name, "Lower");

  // Added only after the ball has landed, so this log starts empty and an entry could only come
  // from the ball's destruction.
  auto* lowerLog = lower->AddComponent<ContactLog>();
  platform::Destroy(ball.object);
  PhysicsSteps(5);
  EXPECT_TRUE(lowerLog->collisions.empty());
}

TEST_F(PhysicsTest, DestroyingTheColliderComponentLetsTheBallFall) {
  Ball ball = MakeBall(kFloorTop + kBallRadius, true);
  auto* floor = platform::GameObject::Create("Floor");
  floor->transform().SetPosition({0, 0, -kBallDistance});
  auto* box = floor->AddComponent<platform::BoxCollider>(glm::vec3(2, 1, 2));
  PhysicsSteps(5);
  platform::Destroy(box);
  // In 0.6 s of free fall the ball drops about 1.8 units, from 0.75 to roughly -1, although the
  // floor object itself still exists.
  PhysicsSteps(30);
  EXPECT_LT(ball.y(), 0);
  EXPECT_EQ(ball.log->collisions.size(), 1u);
}

TEST_F(PhysicsTest, ACallbackThatTakesTheOtherSideOutStopsItsPendingEvents) {
  Ball ball = MakeBall(10);  // created first: its side of each pair is told first
  Ring ring = MakeRing(0);
  auto* pass = platform::GameObject::Create("Pass", &ring.root->transform());
  // The root is not turned for the default ball angle, so this local position is also the ball's
  // place in front of the tower. Being a child of the root, the trigger leaves together with the
  // segments when the root is deactivated.
  pass->transform().SetLocalPosition({0, kRingTop + kBallRadius, -kBallDistance});
  pass->AddComponent<platform::BoxCollider>(glm::vec3(1))->SetIsTrigger(true);
  auto* passLog = pass->AddComponent<ContactLog>();
  // Like a passed ring: the ball's trigger callback hides the whole ring.
  ball.log->onTrigger = [&](platform::Collider&) { ring.root->SetActive(false); };
  // In one step the ball begins touching the trigger and a segment.
  ball.object->transform().SetPosition({0, kRingTop + kBallRadius - 0.01f, -kBallDistance});
  // Four events are due: two for the trigger pair and two for the contact with segment 7, which
  // spans 252 to 288 degrees. The ball's trigger callback runs first and hides the ring, so the
  // other three must be dropped although their pairs were already found.
  PhysicsStep();
  EXPECT_EQ(ball.log->triggers.size(), 1u);
  EXPECT_TRUE(passLog->triggers.empty());
  EXPECT_TRUE(ball.log->collisions.empty());
  EXPECT_TRUE(ring.logs[7]->collisions.empty());
}

TEST_F(PhysicsTest, EventsOfAStepComeTriggersFirstThenInCreationOrder) {
  Ball ball = MakeBall(10);
  Ring ring = MakeRing(0, 36);  // the ball comes down on the seam of segments 0 and 1
  // Created last, yet expected first in the order, because trigger events come before collisions
  // whatever the age of the objects.
  auto* zone = platform::GameObject::Create("Zone");
  zone->transform().SetPosition({0, kRingTop, -kBallDistance});
  zone->AddComponent<platform::BoxCollider>(glm::vec3(1))->SetIsTrigger(true);
  std::vector<std::string> order;
  ball.log->onTrigger = [&](platform::Collider& other) { order.push_back(other.gameObject()->name); };
  ball.log->onCollision = [&](const platform::Collision& c) { order.push_back(c.gameObject->name); };
  ball.object->transform().SetPosition({0, kRingTop + kBallRadius - 0.01f, -kBallDistance});
  PhysicsStep();
  EXPECT_EQ(order, (std::vector<std::string>{"Zone", "Segment0", "Segment1"}));
}

TEST_F(PhysicsTest, AFailingCallbackIsLoggedAndTheOtherSideStillHears) {
  Ball ball = MakeBall(kRingTop + kBallRadius + 0.05f, true);
  Ring ring = MakeRing(0);
  ExpectExceptionLogged("boom");
  // The ball is older than the ring, so its side throws before segment 7 is told. The segment's
  // count below shows that the exception did not cut the delivery short.
  ball.log->onCollision = [](const platform::Collision&) { throw std::runtime_error("boom"); };
  PhysicsSteps(10);
  EXPECT_EQ(ring.logs[7]->collisions.size(), 1u);
  EXPECT_TRUE(Logged("boom"));
}

TEST(PhysicsWorldLifetimeTest, ComponentsOutliveTheWorldAndWithoutOneDoNothing) {
  platform::Debug::SetForceEnabled(true);
  platform::Debug::SetEchoToStderr(false);
  std::vector<std::string> lines;
  // The listener keeps a reference to lines, so it must be removed before lines goes out of scope.
  const int listener = platform::Debug::AddListener(
      [&lines](const std::string& message, const std::string&, platform::LogType) { lines.push_back(message); });
  {
    platform::Engine engine;
    // Held by pointer so that the world can be destroyed while the engine and its objects live on.
    auto physics = std::make_unique<platform::PhysicsWorld>();
    engine.AddSystem(physics.get());
    auto* ball = platform::GameObject::Create("Ball");
    auto* body = ball->AddComponent<platform::Rigidbody>();
    auto* collider = ball->AddComponent<platform::SphereCollider>();
    engine.Frame(kStep);
    physics.reset();  // also leaves the engine's systems
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    body->SetVelocity({0, 1, 0});  // kept for a world to come
    body->AddForce({0, 1, 0});
    body->SetMass(3);
    collider->SetRadius(2);
    ball->SetActive(false);
    ball->SetActive(true);  // joins no world: an error, once
    platform::GameObject::Create("Other")->AddComponent<platform::BoxCollider>();
    engine.Frame(kStep);
    // Neither the added force nor gravity has changed the velocity, since no world was there to
    // apply them during the frame.
    EXPECT_EQ(body->velocity(), glm::vec3(0, 1, 0));
  }
  int errors = 0;
  for (const std::string& line : lines) errors += line.find("without a PhysicsWorld") != std::string::npos;
  // Both the reactivated ball and the new box tried to join, but only one message is expected for
  // the two. Counting after the engine's scope has closed includes messages from its teardown.
  EXPECT_EQ(errors, 1);
  platform::Debug::RemoveListener(listener);
  platform::Debug::SetEchoToStderr(true);
}

}  // namespace
}  // namespace physics_test
