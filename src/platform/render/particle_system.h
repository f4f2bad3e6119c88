#pragma once
// A particle emitter (splashes, debris bursts, the streams behind the falling ball).
// The render system advances every live emitter once per frame in scaled time; a
// ParticleSystemRenderer on the same object draws it. Every random draw comes from
// platform::Random, so a seeded run emits the same particles.
//
// Particles keep the start colour drawn when they were emitted; the colour over
// lifetime multiplies it, read live, so a new gradient recolours particles in flight.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <vector>

#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/render/curve.h"
#include "platform/render/gradient.h"
#include "platform/render/render_registry.h"

namespace platform {

enum class ParticleSystemSimulationSpace : std::uint8_t {
  Local,  // particles move with the emitter's object
  World,  // particles stay where they were emitted
};

enum class ParticleSystemShapeType : std::uint8_t {
  Sphere,      // from inside a sphere, outwards
  Hemisphere,  // the +z half of the sphere
  Cone,        // from a disc in the xy plane, along +z, spreading by `angle` at the rim
  Circle,      // from a disc in the xy plane, outwards within the plane
};

enum class ParticleSystemStopBehavior : std::uint8_t {
  StopEmitting,          // live particles play out
  StopEmittingAndClear,  // and vanish at once
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times
// `repeatInterval` seconds apart.
struct ParticleBurst {
  float time = 0;
  int count = 30;
  int cycles = 1;
  float repeatInterval = 0.01f;
};

struct Particle {
  glm::vec3 position{0.0f};  // in the simulation space
  glm::vec3 velocity{0.0f};
  Color startColor;
  Color color;  // startColor times the colour over lifetime, now
  float startSize = 1;
  float size = 1;  // startSize times the size over lifetime, now
  float age = 0;
  float lifetime = 1;
  glm::quat rotation{1, 0, 0, 0};  // drawn by the Mesh mode
  glm::vec3 spin{0.0f};            // the tumble: its axis, times radians a second
};

class ParticleSystem : public Component, public internal::Simulated {
 public:
  struct MainModule {
    float duration = 5;  // one cycle, seconds (at least 0.05)
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the object comes live
    MinMaxCurve startLifetime = 5;
    MinMaxCurve startSpeed = 5;
    MinMaxCurve startSize = 1;
    MinMaxGradient startColor;
    float gravityModifier = 0;  // times 9.81 units/s^2 downwards, in world space
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;  // emissions beyond it are dropped
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    bool enabled = true;  // off: from the origin along +z
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    float angle = 25;  // the cone's spread, degrees
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;
  };
  // Each particle tumbles about an axis of its own at up to `angularSpeed` degrees a
  // second (pieces of paper, not dots). The axes and speeds spread by the emission's
  // count, so they take no random draws from the run's sequence.
  struct RotationOverLifetimeModule {
    bool enabled = false;
    float angularSpeed = 360;
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    AnimationCurve size = AnimationCurve::Linear({{0, 1}});  // over 0 (birth) .. 1 (death)
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  RotationOverLifetimeModule rotationOverLifetime;

  // Starts emitting from the start of a cycle (a playing emitter keeps its place).
  // With children: every emitter in the object's live descendants as well.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes the live particles; emission goes on if it was on.
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not (up to maxParticles).
  void Emit(int count);

  // Playing: emitting, or stopped with particles still alive.
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isEmitting() const { return emitting_; }
  [[nodiscard]] bool isStopped() const { return !playing_; }
  [[nodiscard]] std::size_t particleCount() const { return particles_.size(); }
  [[nodiscard]] std::span<const Particle> particles() const { return particles_; }
  // Seconds into the current cycle.
  [[nodiscard]] float time() const { return time_; }

  // Advances particles and emission by `dt` seconds (the render system calls it).
  void Simulate(float dt) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class F>
  void ForEachSystem(bool withChildren, F&& action);
  [[nodiscard]] float cycleDuration() const;
  void Restart();
  void BeginCycle();
  void EmitOne();
  void Refresh(Particle& particle) const;
  void StartTumble(Particle& particle);
  void Advance(float dt);
  void RunEmission(float dt);

  std::vector<Particle> particles_;
  std::vector<int> burstsFired_;  // per burst, in the current cycle
  std::uint32_t emitted_ = 0;     // every particle so far, for the tumble's spread
  double rateCarry_ = 0;          // the fraction of a particle owed by the rate
  float time_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace platform
