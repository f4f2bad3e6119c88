/*
 * Folds the scene, both clocks, the run and the player data into one number, in a fixed order. The
 * hash depends on order and on each value's width, so reordering the calls, adding a field or
 * widening a counter changes it, and earlier recordings no longer match.
 */
#include "replay/state_hash.h"

#include <tuple>

#include "game/player_collision.h"
#include "game/run_state.h"
#include "game/score.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "progress/data_fields.h"
#include "replay/state_hasher.h"
#include "shared/tags.h"

namespace torre::replay {
namespace {

void AddVector(Hasher& hash, glm::vec3 v) {
  hash.Add(v.x).Add(v.y).Add(v.z);
}

void AddRun(Hasher& hash, const RunState& run) {
  // A missing object adds nothing, not even a marker.
  if (const platform::GameObject* ball = run.player.get()) AddVector(hash, ball->transform().position());
  if (const platform::Rigidbody* body = run.playerRigidbody.get()) AddVector(hash, body->velocity());
  if (const platform::GameObject* tower = run.orbit_World.get()) {
    const glm::quat turn = tower->transform().rotation();
    // Hashed by bits, so a quaternion and its negation differ though they are the same rotation.
    hash.Add(turn.w).Add(turn.x).Add(turn.y).Add(turn.z);
  }
  if (run.scoreUI) {
    if (const auto* score = run.scoreUI->gameObject()->GetComponent<Score>()) hash.Add(score->GetScore());
  }
  if (const PlayerCollision* ball = run.playerCollision.get()) hash.Add(ball->combo).Add(ball->isDead);
  hash.Add(run.plataformasAct).Add(run.plataformasPasadas).Add(run.saltosHechos).Add(run.monedasAgarradas);
  hash.Add(run.totalPlataformas).Add(run.gameEnded).Add(run.puedeReiniciar).Add(run.usoSegundaChance);
}

}  // namespace

std::uint64_t StateHash() {
  Hasher hash;
  hash.Add(platform::SceneManager::Get().GetActiveScene().buildIndex);
  hash.Add(platform::Time::time()).Add(platform::Time::realtimeSinceStartup());
  // Without this object or its RunState, the hash covers just the scene, the clocks and the player
  // data.
  if (const platform::GameObject* holder = platform::GameObject::Find(names::kGameManager)) {
    // The run controller is a RunState; the hash needs no more of it.
    if (const RunState* run = holder->GetComponent<RunState>()) AddRun(hash, *run);
  }
  // The fold runs left to right, in the table's order.
  std::apply([&](const auto&... field) { (hash.Add(*field.field), ...); }, data_fields::kTable);
  return hash.value();
}

}  // namespace torre::replay
