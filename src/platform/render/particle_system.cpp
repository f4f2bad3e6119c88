/*
 * Runs particle emitters on the CPU, from playback control to the motion of single particles.
 * Enabling a system adds it to the simulated effects and may start it, after which Simulate does
 * the work of each time step. It ages and moves the live particles first and emits second, so a
 * new particle starts at age 0 and first moves on the next step. Two flags carry the state:
 * emitting_ means new particles still come, while playing_ also covers the time in which the last
 * ones die out.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/particle_shape.h"

namespace platform {
namespace {

constexpr float gravity = 9.81f;

float Fraction(float x) {
  return x - std::floor(x);
}

}  // namespace

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>()) action(*system);
}

float ParticleSystem::cycleDuration() const {
  // The floor keeps RunEmission's loop advancing, since a looping cycle of length 0 would never
  // use up the step, and keeps EmitOne's division by the duration finite.
  return std::max(main.duration, 0.05f);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) {
    // A system that is already emitting keeps its place in the cycle; particles left from an
    // earlier run survive the restart.
    if (!system.emitting_) system.Restart();
    system.playing_ = true;
    system.emitting_ = true;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& system) {
    system.emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.particles_.clear();
    // Particles still alive keep the system playing; Simulate clears the flag once the last one
    // expires.
    system.playing_ = !system.particles_.empty();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) {
    system.particles_.clear();
    system.playing_ = system.emitting_;
  });
}

void ParticleSystem::Emit(int count) {
  // At the cap the surplus is dropped, not postponed: RunEmission has already taken it off the
  // carry. A negative room makes no particles.
  const int room = main.maxParticles - static_cast<int>(particles_.size());
  for (int i = 0; i < std::min(count, room); ++i) EmitOne();
}

void ParticleSystem::Restart() {
  rateCarry_ = 0;
  BeginCycle();
}

void ParticleSystem::BeginCycle() {
  time_ = 0;
  // rateCarry_ is left alone here, so a looping system keeps its fraction of a particle across the
  // seam; only Restart zeroes it.
  burstsFired_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::OnEnable() {
  internal::SimulatedEffects().Add(this);
  internal::WarnIfNoRenderSystem("ParticleSystem");
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  internal::SimulatedEffects().Remove(this);
  // An emitter that is not live shows nothing; when it comes back it starts afresh.
  Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  Advance(dt);
  if (emitting_) RunEmission(dt);
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Refresh(Particle& particle) const {
  // Colour and size are always worked out from the start values, so the curves do not compound
  // from step to step.
  const float t = particle.lifetime > 0 ? particle.age / particle.lifetime : 1.0f;
  particle.color =
      colorOverLifetime.enabled ? particle.startColor * colorOverLifetime.color.Evaluate(t) : particle.startColor;
  particle.size =
      sizeOverLifetime.enabled ? particle.startSize * sizeOverLifetime.size.Evaluate(t) : particle.startSize;
}

void ParticleSystem::Advance(float dt) {
  glm::vec3 pull(0, -gravity * main.gravityModifier, 0);
  // Local particles store emitter-space velocities, so the world's down is turned into that space.
  if (main.simulationSpace == ParticleSystemSimulationSpace::Local) pull = transform().InverseTransformDirection(pull);
  std::erase_if(particles_, [dt](Particle& p) {
    p.age += dt;
    return p.age >= p.lifetime;
  });
  for (Particle& p : particles_) {
    p.velocity += pull * dt;
    p.position += p.velocity * dt;
    if (const float rate = glm::length(p.spin); rate > 0) {
      // Dividing by the rate gives the unit axis, hence the test for zero; normalizing stops
      // rounding errors from building up in the rotation.
      p.rotation = glm::normalize(glm::angleAxis(rate * dt, p.spin / rate) * p.rotation);
    }
    Refresh(p);
  }
}

void ParticleSystem::RunEmission(float dt) {
  const float duration = cycleDuration();
  if (burstsFired_.size() != emission.bursts.size()) burstsFired_.resize(emission.bursts.size(), 0);
  float remaining = dt;
  // A step is split where cycles end: with duration 1, time 0.9 and dt 0.25, it runs 0.1 to the
  // end and 0.15 in the next cycle.
  while (remaining > 0 && emitting_) {
    const bool cycleEnds = remaining >= duration - time_;
    const float step = cycleEnds ? duration - time_ : remaining;
    const float end = cycleEnds ? duration : time_ + step;
    remaining -= step;
    time_ = end;
    if (emission.enabled) {
      rateCarry_ += static_cast<double>(std::max(0.0f, emission.rateOverTime)) * step;
      // The epsilon keeps a run of float frames that add up to a whole particle from
      // coming out one short.
      const auto due = static_cast<int>(std::floor(rateCarry_ + 1e-6));
      // At rate 10 a step of 0.25 owes 2.5: two come out and 0.5 stays for the next.
      rateCarry_ = std::max(0.0, rateCarry_ - due);
      Emit(due);
      for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& burst = emission.bursts[i];
        int& fired = burstsFired_[i];
        // Time 0.5, interval 0.2 and 3 cycles fire at 0.5, 0.7 and 0.9; a long step fires several
        // at once, and the count stops repeats within a cycle.
        while (fired < burst.cycles &&
               burst.time + static_cast<float>(fired) * std::max(0.0f, burst.repeatInterval) <= end) {
          Emit(burst.count);
          ++fired;
        }
      }
    }
    if (!cycleEnds) break;
    if (main.looping) {
      BeginCycle();
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::EmitOne() {
  const internal::EmitPoint point = internal::SampleShape(shape);
  Particle p;
  p.lifetime = main.startLifetime.Draw();
  const float speed = main.startSpeed.Draw();
  p.startSize = main.startSize.Draw();
  // RunEmission has already moved time_ to the end of the step, so particles of one step share the
  // same cycle position.
  p.startColor = main.startColor.Draw(time_ / cycleDuration());
  if (!(p.lifetime > 0)) return;
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    p.position = transform().TransformPoint(point.position);
    p.velocity = transform().TransformDirection(point.direction) * speed;
  } else {
    p.position = point.position;
    p.velocity = point.direction * speed;
  }
  if (rotationOverLifetime.enabled) StartTumble(p);
  Refresh(p);
  particles_.push_back(p);
}

// Axes spread evenly over the sphere (the golden angle around it, even steps up it) and
// speeds from 40% to the full rate, so neighbouring pieces never turn alike.
void ParticleSystem::StartTumble(Particle& particle) {
  // The wrap keeps the float products below small enough to have useful fractions. For i = 1, up
  // is about 0.236 and the speed about 85% of the full rate.
  const auto i = static_cast<float>(emitted_++ % 4096u);
  const float around = i * 2.3999632f;
  const float up = Fraction(i * 0.618034f) * 2 - 1;
  const float across = std::sqrt(std::max(0.0f, 1 - up * up));
  const glm::vec3 axis(across * std::cos(around), across * std::sin(around), up);
  const float speed = glm::radians(rotationOverLifetime.angularSpeed) * (0.4f + 0.6f * Fraction(i * 0.754878f));
  particle.rotation = glm::angleAxis(around, axis);
  particle.spin = axis * speed;
}

}  // namespace platform
