// Physics: one step with the rings in play while the tower turns under a bouncing ball,
// and the steps of a landing at full fall speed (continuous collision's part).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "figures.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using platform::GameObject;

constexpr float kStep = 0.02f;
constexpr float kRingSpacing = 2.0f;

// Bounces on every contact, as the ball does.
class Bouncer : public platform::Component {
 public:
  void OnCollisionEnter(const platform::Collision&) override {
    gameObject()->GetComponent<platform::Rigidbody>()->SetVelocity({0, 6, 0});
  }
};

// The game's scene as physics sees it: a ball above a tower of rings (nine mesh
// segments and a pass trigger in the gap each), a coin and a boost on the top ring.
struct TowerScene {
  std::shared_ptr<platform::ScriptedClock> clock = std::make_shared<platform::ScriptedClock>();
  std::shared_ptr<platform::Clock> previous = platform::Clock::Install(clock);
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  std::unique_ptr<platform::PhysicsWorld> physics = std::make_unique<platform::PhysicsWorld>();
  GameObject* tower = nullptr;
  GameObject* ball = nullptr;
  float angle = 0;
  int rings;

  explicit TowerScene(int ringCount) : rings(ringCount) {
    engine->AddSystem(physics.get());
    tower = GameObject::Create("World");
    const auto segment =
        std::make_shared<const platform::PhysicsMesh>(platform::MakeAnnularSector(0.5f, 2, -0.15f, 0.15f, 0, 36, 6));
    for (int r = 0; r < rings; ++r) {
      auto* ring = GameObject::Create("Ring", &tower->transform());
      ring->transform().SetLocalPosition({0, -kRingSpacing * static_cast<float>(r), 0});
      ring->transform().SetLocalEulerAngles({0, 37.0f * static_cast<float>(r), 0});
      for (int i = 0; i < 9; ++i) {
        auto* s = GameObject::Create("Segment", &ring->transform());
        s->transform().SetLocalEulerAngles({0, -36.0f * static_cast<float>(i), 0});
        s->AddComponent<platform::MeshCollider>(segment);
      }
      auto* pass = GameObject::Create("Pass", &ring->transform());
      pass->transform().SetLocalEulerAngles({0, -36.0f * 9.5f, 0});
      pass->transform().SetLocalPosition(pass->transform().localRotation() * glm::vec3(1.25f, 0, 0));
      pass->AddComponent<platform::BoxCollider>(glm::vec3(1.5f, 0.3f, 0.8f))->SetIsTrigger(true);
    }
    for (float a : {100.0f, 200.0f}) {  // a coin and a boost
      auto* pickup = GameObject::Create("Pickup", &tower->transform());
      pickup->transform().SetLocalPosition(
          {1.25f * std::cos(glm::radians(a)), 0.6f, 1.25f * std::sin(glm::radians(a))});
      pickup->AddComponent<platform::BoxCollider>(glm::vec3(0.4f))->SetIsTrigger(true);
    }
    ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 1, -1.25f});
    auto* body = ball->AddComponent<platform::Rigidbody>();
    body->SetConstraints(platform::RigidbodyConstraints::FreezePositionX |
                         platform::RigidbodyConstraints::FreezePositionZ |
                         platform::RigidbodyConstraints::FreezeRotation);
    ball->AddComponent<platform::SphereCollider>(0.25f);
    ball->AddComponent<Bouncer>();
    for (int i = 0; i < 10; ++i) Step();
  }

  ~TowerScene() {
    engine.reset();
    physics.reset();
    platform::Clock::Install(previous);
  }

  // The rotation input turns the tower every frame; a ball that fell out of the tower starts again on top.
  void Step() {
    angle += 2.5f;
    tower->transform().SetLocalEulerAngles({0, angle, 0});
    if (ball->transform().position().y < -kRingSpacing * static_cast<float>(rings)) {
      ball->transform().SetPosition({0, 1, -1.25f});
    }
    physics->FixedStep(kStep);
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  TowerScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(150)->Unit(benchmark::kMicrosecond);

// The game's ball (radius 0.28, 60 steps a second) landing on a ring of the game's size
// at the top fall speed, 26 units/s: the steps from a few above the ring to the one that
// reports the contact, each repeated landing starting again from the same height.
struct LandingScene {
  static constexpr float kStep = 1.0f / 60;
  static constexpr float kRadius = 0.28f;
  static constexpr float kSpeed = 26.0f;
  static constexpr float kTop = 0.15f;
  std::shared_ptr<platform::ScriptedClock> clock = std::make_shared<platform::ScriptedClock>();
  std::shared_ptr<platform::Clock> previous = platform::Clock::Install(clock);
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  std::unique_ptr<platform::PhysicsWorld> physics = std::make_unique<platform::PhysicsWorld>();
  GameObject* ball = nullptr;
  platform::Rigidbody* body = nullptr;
  bool landed = false;

  class Landed : public platform::Component {
   public:
    void OnCollisionEnter(const platform::Collision&) override { *flag = true; }
    bool* flag = nullptr;
  };

  LandingScene() {
    engine->AddSystem(physics.get());
    auto* tower = GameObject::Create("World");
    const auto segment =
        std::make_shared<const platform::PhysicsMesh>(platform::MakeAnnularSector(0.55f, 2.6f, -kTop, kTop, 54, 90, 5));
    for (int i = 0; i < 10; ++i) {
      auto* s = GameObject::Create("Segment", &tower->transform());
      s->transform().SetLocalEulerAngles({0, 36.0f * static_cast<float>(i) + 7, 0});
      s->AddComponent<platform::MeshCollider>(segment);
    }
    ball = GameObject::Create("Ball");
    body = ball->AddComponent<platform::Rigidbody>();
    body->SetConstraints(platform::RigidbodyConstraints::FreezePositionX |
                         platform::RigidbodyConstraints::FreezePositionZ |
                         platform::RigidbodyConstraints::FreezeRotation);
    body->SetUseGravity(false);
    ball->AddComponent<platform::SphereCollider>(kRadius);
    ball->AddComponent<Landed>()->flag = &landed;
  }
  ~LandingScene() {
    engine.reset();
    physics.reset();
    platform::Clock::Install(previous);
  }

  // One landing; the slowest of its steps, in microseconds.
  double Land() {
    ball->transform().SetPosition({0, kTop + kRadius + kSpeed * kStep * 3.37f, -1.6f});
    landed = false;
    double slowest = 0;
    for (int i = 0; i < 10 && !landed; ++i) {
      body->SetVelocity({0, -kSpeed, 0});
      const auto start = std::chrono::steady_clock::now();
      physics->FixedStep(kStep);
      slowest = std::max(slowest,
                         std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return slowest;
  }
};

void BM_LandingAtFullSpeed(benchmark::State& state) {
  LandingScene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.Land());
}
BENCHMARK(BM_LandingAtFullSpeed)->Unit(benchmark::kMicrosecond);

const bench::Scenario headline("physics", [](bool quick) {
  {
    LandingScene scene;
    std::vector<double> slowest;
    for (int i = 0; i < (quick ? 300 : 2000); ++i) slowest.push_back(scene.Land());
    std::sort(slowest.begin(), slowest.end());
    bench::ReportFigure("physics_landing_slowest_step_us", slowest[slowest.size() / 2], "us");
  }
  const int iterations = quick ? 500 : 3000;
  for (int rings : {10, 150}) {
    TowerScene scene(rings);
    bench::ReportFigure("physics_step_" + std::to_string(rings) + "rings_us",
                        bench::MedianMicros(iterations, [&] { scene.Step(); }), "us");
  }
});

}  // namespace
