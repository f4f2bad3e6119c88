#pragma once
// The game scene's stage: the light, the tower container, the camera rig with the
// axis, and the ball with what rides with it (its motor, contact rules, turn input,
// bounce, trail, the fall particles and the shadow under it).
#include <memory>

namespace platform {
class Animator;
class GameObject;
class Material;
class ParticleSystem;
class TrailRenderer;
}  // namespace platform

namespace torre {

class Orbit;
class PlayerAnimation;
class PlayerCollision;
class PlayerMotor;

struct Stage {
  platform::GameObject* world = nullptr;  // the tower container
  platform::GameObject* rig = nullptr;    // the camera rig
  platform::GameObject* eye = nullptr;    // the main camera's object
  platform::Animator* camera = nullptr;
  std::shared_ptr<platform::Material> axis;
};

[[nodiscard]] Stage BuildStage();

struct Ball {
  platform::GameObject* object = nullptr;
  std::shared_ptr<platform::Material> material;
  platform::GameObject* models = nullptr;  // the store's 45 shapes, one shown
  PlayerMotor* motor = nullptr;
  PlayerCollision* collision = nullptr;
  Orbit* rotation = nullptr;
  PlayerAnimation* picker = nullptr;
  platform::TrailRenderer* trail = nullptr;
  platform::GameObject* streamA = nullptr;  // the fall particles
  platform::GameObject* streamB = nullptr;
  platform::ParticleSystem* boostBurst = nullptr;
};

// The ball at its start, turning the tower of `stage` once a run starts.
[[nodiscard]] Ball BuildBall(const Stage& stage);

}  // namespace torre
