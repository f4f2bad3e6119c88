#pragma once
// Shortcuts into states of a run that would take luck to reach by play: a deadly
// segment placed right under the ball, and the contact the physics would report on it.
#include "ball/plataforma_controller.h"
#include "game/game_manager.h"
#include "game/player_collision.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"

namespace testing_support {

// A deadly segment on a ring of its own, its origin `below` units under the ball.
struct Trap {
  platform::GameObject* ring;
  platform::GameObject* segment;
};

inline Trap MakeTrap(torre::GameManager& run, float below) {
  platform::GameObject* ring = platform::GameObject::Create("Trampa", &run.orbit_World->transform());
  ring->AddComponent<torre::PlataformaController>();
  platform::GameObject* segment = platform::GameObject::Create("Muerte", &ring->transform());
  segment->tag = "Muerte";
  segment->AddComponent<platform::BoxCollider>();
  segment->transform().SetPosition({0, run.player->transform().position().y - below, -1.6f});
  return {ring, segment};
}

inline platform::Collision ContactWith(platform::GameObject& segment) {
  platform::Collision c;
  c.gameObject = &segment;
  c.collider = segment.GetComponent<platform::Collider>();
  platform::ContactPoint point;
  point.point = segment.transform().position();
  point.normal = {0, 1, 0};
  c.contacts.push_back(point);
  return c;
}

// The ball lands on a deadly segment with no combo: the run ends in a death (true). False,
// with nothing changed, while the last bounce is too recent for a contact to count; play
// on a frame and try again.
inline bool LandOnDeath(torre::GameManager& run) {
  torre::PlayerCollision& ball = *run.playerCollision;
  if (ball.stopwatch.ElapsedMilliseconds() < torre::PlayerCollision::kMinBounceMilliseconds + 20) return false;
  Trap trap = MakeTrap(run, 0.5f);
  ball.combo = 0;
  ball.detectCollision = true;
  ball.OnCollisionEnter(ContactWith(*trap.segment));
  return ball.isDead;
}

}  // namespace testing_support
