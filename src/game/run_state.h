#pragma once
// The state of one run, apart from the run controller that drives it: the tower's
// progress, the run's flags and counters, the last contact, and the objects the run's
// rules look at. The run controller is a RunState (its fields keep their names there);
// the replay's state hash reads a run through this alone.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/collision.h"
#include "shared/wiring.h"

namespace platform {
class Rigidbody;
class Text;
}  // namespace platform

namespace torre {

class Orbit;
class PlayerCollision;

struct RunState {
  // The level's tower as it is built.
  int totalPlataformas = 0;
  int primerasPlataformas = 0;
  bool isNivelFacil = false;
  bool isNivelBonus = false;
  int towerLevel = 0;  // the level the tower is built for (a completion moves the player on)
  float alturaPlataforma = 0;
  int plataformasAct = 0;
  std::vector<platform::Ref<platform::GameObject>> plataformasActivas;
  platform::Ref<platform::GameObject> objInstanciadoPrev;

  // Coins and rings of this run.
  int monedasAgarradas = 0;
  int plataformasCruzadas = 0;
  int valorMoneda = 0;  // stars a coin is worth

  // Where the run stands.
  bool gameEnded = false;
  bool puedeReiniciar = false;
  platform::Collision lastCollision;
  bool justUnpaused = false;
  bool usoSkillBoost = false, usoSkillShield = false;
  bool usoSegundaChance = false;
  bool llamoSegundaChance = false;
  bool llamoMasEstrellas = false;

  // Run counters, added to the lifetime counters when the run ends.
  int saltosHechos = 0;
  int plataformasPasadas = 0;
  int maxPlataformasPasadasSeguidas = 0;

  // The ball, its body, contact rules and rotation input, the tower container, and the
  // score label (the running score is its text).
  platform::Ref<platform::GameObject> player;
  platform::Ref<platform::Rigidbody> playerRigidbody;
  platform::Ref<PlayerCollision> playerCollision;
  platform::Ref<Orbit> playerOrbit;
  platform::Ref<platform::GameObject> orbit_World;
  platform::Ref<platform::Text> scoreUI;  // carries the Score component
};

// The references a scene sets; the run controller finds the ball's components when it
// wakes, and the run fills the rest.
inline constexpr auto kRunStateWiring =
    std::make_tuple(wiring::Set("player", &RunState::player), wiring::Set("orbit_World", &RunState::orbit_World),
                    wiring::Set("scoreUI", &RunState::scoreUI));

}  // namespace torre
