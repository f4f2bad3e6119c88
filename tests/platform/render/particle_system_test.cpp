/*
 * Exercises ParticleSystem from emission to death: colour and size over life, rates and bursts,
 * stopping, the hierarchy, simulation space, emitter shapes and tumbling. Cases configure an
 * emitter from MakeEmitter, fill it with Emit or Play, advance time through the fixture's Steps or
 * the system's own Simulate where time matters, and read the live particles back. Those that rely
 * on random values seed the shared Random first, which makes the order of draws matter.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "render_fixture.h"

using namespace platform;
using testing_support::ExpectColor;
using testing_support::ExpectNear;

namespace {

// An emitter that emits only what a test asks for.
ParticleSystem* MakeEmitter(const char* name = "emitter", Transform* parent = nullptr) {
  auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
  // With no rate, particles come only from Emit or from bursts a test adds. A lifetime of 10 s
  // outlasts the longest run here, 150 frames or 2.5 s, unless a test shortens it.
  ps->emission.rateOverTime = 0;
  ps->main.startLifetime = 10;
  return ps;
}

}  // namespace

class Particles : public testing_support::RenderTest {};

TEST_F(Particles, TakeTheirStartColourAndTheGradientOverLifetime) {
  ParticleSystem* ps = MakeEmitter();
  ps->main.startLifetime = 1;
  ps->main.startColor = Color(1, 0, 0, 1);  // the splash's single colour
  ps->main.startSize = 0.4f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = Gradient({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {0, 1}});
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size = AnimationCurve::Linear({{0, 1}, {1, 0}});
  ps->Emit(1);
  ExpectColor(ps->particles()[0].color, {1, 0, 0, 1});
  EXPECT_FLOAT_EQ(ps->particles()[0].size, 0.4f);
  Steps(30);  // half its life
  // The modules scale the start values: alpha is 1 * 0.5 and size 0.4 * 0.5 = 0.2.
  ExpectColor(ps->particles()[0].color, {1, 0, 0, 0.5f}, 1e-3f);
  EXPECT_NEAR(ps->particles()[0].size, 0.2f, 1e-3f);

  // A new start colour is for new particles; a new gradient recolours live ones.
  ps->main.startColor = Color(0, 0, 1, 1);
  ps->colorOverLifetime.color = Gradient({{Color(0.5f, 0.5f, 0.5f), 0}, {Color(0.5f, 0.5f, 0.5f), 1}}, {});
  ps->Emit(1);
  Step();
  // Each particle's own start colour is multiplied by the grey: red gives 0.5, 0, 0 and blue 0, 0,
  // 0.5. Alpha is back to 1 because the new gradient has no alpha keys.
  ExpectColor(ps->particles()[0].color, {0.5f, 0, 0, 1});
  ExpectColor(ps->particles()[1].color, {0, 0, 0.5f, 1});
  ExpectColor(ps->particles()[1].startColor, {0, 0, 1, 1});

  ps->colorOverLifetime.enabled = false;
  Step();
  ExpectColor(ps->particles()[1].color, {0, 0, 1, 1});
  // The first particle has now lived 30 + 1 + 1 + 30 = 62 frames, past its 60; the second only 32.
  Steps(30);
  EXPECT_EQ(ps->particleCount(), 1u) << "the first particle lived its second and died";
}

TEST_F(Particles, EmissionRateAndBurstsEmitTheirCounts) {
  // A burst is time, count, cycles and interval, so {0.5f, 3, 2, 0.1f} fires 3 at 0.5 s and 3 at
  // 0.6 s: 27 frames (0.45 s) see 5 in all, 33 frames (0.55 s) see 8 and 90 see 11. Without
  // looping the rate ends with the 1 s duration, giving 20 after 90 frames rather than 30. With
  // looping, 2.5 s contain the bursts at 0, 1 and 2 s.
  struct Case {
    const char* name;
    float rate;
    std::vector<ParticleBurst> bursts;
    bool looping;
    int frames;  // of 1/60 s
    std::size_t expected;
  } cases[] = {
      {"rate over one cycle", 20, {}, false, 90, 20},
      {"rate, part of a cycle", 20, {}, false, 27, 9},
      {"bursts before the second", 0, {{0, 5}, {0.5f, 3, 2, 0.1f}}, false, 27, 5},
      {"bursts after the first repeat", 0, {{0, 5}, {0.5f, 3, 2, 0.1f}}, false, 33, 8},
      {"bursts all fired", 0, {{0, 5}, {0.5f, 3, 2, 0.1f}}, false, 90, 11},
      {"bursts fire again each loop", 0, {{0, 5}}, true, 150, 15},
      {"rate and burst together", 10, {{0.25f, 4}}, false, 60, 14},
  };
  Random::InitState(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* ps = MakeEmitter(c.name);
    ps->main.duration = 1;
    ps->main.looping = c.looping;
    ps->emission.rateOverTime = c.rate;
    ps->emission.bursts = c.bursts;
    ps->Play();
    Steps(c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  }
}

TEST_F(Particles, StopLetsLiveParticlesPlayOutAndClearRemovesThem) {
  ParticleSystem* ps = MakeEmitter();
  ps->main.startLifetime = 0.5f;
  ps->emission.bursts = {{0, 6}};
  ps->main.maxParticles = 4;
  ps->Play();
  Step();
  EXPECT_EQ(ps->particleCount(), 4u) << "the burst is capped by maxParticles";
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "its particles are still alive";
  // Half a second of life is 30 frames, so 40 see the last particle out, and only then may
  // isPlaying turn false.
  Steps(40);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_FALSE(ps->isPlaying());

  ps->Play();
  Step();
  EXPECT_EQ(ps->particleCount(), 4u) << "playing again starts a new cycle with its burst";
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_TRUE(ps->isStopped());

  ps->Emit(2);
  EXPECT_EQ(ps->particleCount(), 2u) << "Emit works while stopped";
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(Particles, PlayReachesChildrenAndDeactivationClears) {
  ParticleSystem* parent = MakeEmitter("splash");
  ParticleSystem* child = MakeEmitter("drops", &parent->transform());
  for (ParticleSystem* ps : {parent, child}) {
    ps->main.playOnAwake = false;
    ps->emission.bursts = {{0, 3}};
  }
  // Switching off and on runs activation again now that playOnAwake is false, which must not start
  // the child.
  parent->gameObject()->SetActive(false);
  parent->gameObject()->SetActive(true);
  EXPECT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  Step();
  EXPECT_EQ(child->particleCount(), 3u);
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(parent->particleCount(), 0u);
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(Particles, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
  ParticleSystem* local = MakeEmitter("local");
  ParticleSystem* world = MakeEmitter("world");
  world->main.simulationSpace = ParticleSystemSimulationSpace::World;
  for (ParticleSystem* ps : {local, world}) {
    ps->shape.enabled = false;  // from the origin along +z
    ps->main.startSpeed = 1;
    ps->main.gravityModifier = 1;
    ps->transform().SetPosition({5, 0, 0});
    ps->Emit(1);
  }
  Steps(60);  // one second
  ExpectNear(world->particles()[0].velocity, {0, -9.81f, 1}, 1e-3f);
  // Velocity is updated before position in each step, so the fall is 9.81 * (1 + 2 + ... + 60) /
  // 3600 = 9.81 * 1830 / 3600, about 4.987, and not the 4.905 of the continuous formula.
  ExpectNear(world->particles()[0].position, {5, -9.81f * (60 * 61 / 2) / 3600.0f, 1}, 1e-3f);
  world->transform().SetPosition({-5, 0, 0});
  EXPECT_FLOAT_EQ(world->particles()[0].position.x, 5) << "world particles stay where they went";
  // Local particles are stored relative to the emitter (and drawn through its pose).
  ExpectNear(local->particles()[0].position, world->particles()[0].position - glm::vec3(5, 0, 0), 1e-3f);
}

TEST_F(Particles, ASeededRunEmitsTheSameParticles) {
  const auto run = [this](std::uint64_t seed) {
    Random::InitState(seed);
    ParticleSystem* ps = MakeEmitter();
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->main.startSpeed = MinMaxCurve(1, 3);
    ps->main.startSize = MinMaxCurve(0.1f, 0.3f);
    ps->emission.bursts = {{0, 20}};
    ps->Play();
    Steps(10);
    std::vector<glm::vec3> positions;
    for (const Particle& p : ps->particles()) positions.push_back(p.position);
    // An emitter left behind would step along with the next run and could take draws from the same
    // Random.
    Destroy(ps->gameObject());
    return positions;
  };
  const auto first = run(42);
  // Two empty runs would compare equal as well, so the count is settled first.
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(run(42), first);
  EXPECT_NE(run(43), first);
}

TEST_F(Particles, ShapesEmitWithinTheirVolumeAndDirection) {
  Random::InitState(5);
  struct Case {
    ParticleSystemShapeType type;
    const char* name;
  } cases[] = {{ParticleSystemShapeType::Sphere, "sphere"},
               {ParticleSystemShapeType::Hemisphere, "hemisphere"},
               {ParticleSystemShapeType::Cone, "cone"},
               {ParticleSystemShapeType::Circle, "circle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* ps = MakeEmitter(c.name);
    ps->shape.shapeType = c.type;
    ps->shape.radius = 2;
    ps->shape.angle = 30;
    ps->main.startSpeed = 1;
    ps->Emit(200);
    for (const Particle& p : ps->particles()) {
      EXPECT_LE(glm::length(p.position), 2 + 1e-4f);
      EXPECT_NEAR(glm::length(p.velocity), 1, 1e-4f);
      if (c.type == ParticleSystemShapeType::Hemisphere) {
        EXPECT_GE(p.velocity.z, 0);
      }
      if (c.type == ParticleSystemShapeType::Cone) {
        // At speed 1 the z velocity is the cosine of the angle from the axis, so within 30 degrees
        // it is at least 0.866.
        EXPECT_GE(p.velocity.z, std::cos(glm::radians(30.0f)) - 1e-4f);
      }
      if (c.type == ParticleSystemShapeType::Cone || c.type == ParticleSystemShapeType::Circle) {
        EXPECT_EQ(p.position.z, 0);
      }
      if (c.type == ParticleSystemShapeType::Circle) {
        EXPECT_NEAR(p.velocity.z, 0, 1e-6f);
      }
    }
  }
}

class ParticlesWithoutRenderSystem : public testing_support::EngineTest {};

// Two emitters over three frames must still give a single line, so the message is neither per
// system nor per frame.
TEST_F(ParticlesWithoutRenderSystem, SayOnceThatNothingWillMove) {
  ParticleSystem* a = MakeEmitter("a");
  MakeEmitter("b");
  a->Emit(1);
  Steps(3);
  EXPECT_EQ(a->particles()[0].age, 0) << "nothing advances it";
  int errors = 0;
  for (const std::string& line : logLines) errors += line.find("no RenderSystem") != std::string::npos;
  EXPECT_EQ(errors, 1);
}

// Confetti: each piece turns about an axis of its own, the turn growing with time; off,
// pieces keep no turn. The spread takes no random draws, so the run's sequence stays.
TEST_F(Particles, TumbleEachAboutItsOwnAxisWhenAsked) {
  ParticleSystem* still = MakeEmitter("still");
  still->Emit(2);
  ParticleSystem* ps = MakeEmitter();
  ps->rotationOverLifetime.enabled = true;
  ps->rotationOverLifetime.angularSpeed = 360;
  Random::InitState(9);
  ps->Emit(8);
  // The draw after Emit shows how far the sequence has got: had the axes been taken from Random,
  // the two values would differ.
  const float nextDraw = Random::value();
  Random::InitState(9);
  still->Emit(8);
  EXPECT_EQ(Random::value(), nextDraw) << "the same draws as pieces that do not turn";

  std::vector<glm::quat> start;
  for (const Particle& p : ps->particles()) start.push_back(p.rotation);
  for (std::size_t i = 1; i < ps->particleCount(); ++i) {
    // The cross product's length falls to 0 when two axes are parallel.
    EXPECT_GT(glm::length(glm::cross(ps->particles()[i].spin, ps->particles()[i - 1].spin)), 0.1f)
        << "neighbours turn about different axes";
  }
  ps->Simulate(0.25f);
  still->Simulate(0.25f);
  for (std::size_t i = 0; i < ps->particleCount(); ++i) {
    const Particle& p = ps->particles()[i];
    const float turned = glm::degrees(glm::angle(p.rotation * glm::inverse(start[i])));
    // The length of spin is the speed in radians a second, so over 0.25 s it gives the turn. The
    // lower bound lets a piece be as slow as 40 percent of angularSpeed: 144 degrees a second, 36
    // in the quarter second, less the tolerance.
    EXPECT_NEAR(turned, glm::degrees(glm::length(p.spin)) * 0.25f, 0.5f);
    EXPECT_GE(turned, 360 * 0.4f * 0.25f - 0.5f);
  }
  // glm::quat takes w first, so this is the identity.
  for (const Particle& p : still->particles()) EXPECT_EQ(p.rotation, glm::quat(1, 0, 0, 0));
}
