/*
 * Sorts the ball's physics events by tag and applies the matching rule. Gap triggers add to
 * `combo`; a landing reads it to choose between a plain bounce, a smash and death, and Bounce sets
 * it back to 0. Gap passes and smashes share PassPlatform and ScorePass, which retire the ring and
 * pay the points. Update has to run between two events, since it reopens the gate that a handled
 * event closes. `stopwatch` times the gap between landings, which tells a double touch from a new
 * one.
 */
#include "game/player_collision.h"

#include <algorithm>

#include "ball/moneda_controller.h"
#include "ball/monedas_pierde_controller.h"
#include "ball/orbit.h"
#include "ball/plataforma_controller.h"
#include "ball/player_animation.h"
#include "game/object_pooler.h"
#include "game/player_motor.h"
#include "game/run_host.h"
#include "game/score.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "progress/achievement_screens.h"
#include "progress/counters.h"
#include "progress/data.h"
#include "shared/tags.h"
#include "store/estrellas_actuales_controller.h"
#include "store/store_screens.h"

namespace torre {

using platform::Collision;
using platform::GameObject;

namespace {

// A ring moves by state machines (Animator) and by plain clips (Animation: the swinging
// deadly segments) alike; both kinds stop with the ball and start again with it. Coins
// keep turning.
void SwitchRingAnimations(GameObject& ring, bool on) {
  for (platform::Animated* animated : ring.GetComponentsInChildren<platform::Animated>()) {
    // The test is on the object that holds the animation, so an animation on a differently named
    // child of a coin is still switched.
    const std::string& name = animated->gameObject()->name;
    if (name != names::kMoneda && name != names::kForma) animated->SetEnabled(on);
  }
}

}  // namespace

void PlayerCollision::Start() {
  op = ObjectPooler::Instance;
  // Running from here, it makes a contact in the first 200 ms count as a double touch.
  stopwatch.Restart();
}

void PlayerCollision::Update() {
  // Reopened ahead of the early return, once a frame: when several physics steps fall in one
  // frame, the first handled event shuts out the rest.
  detectCollision = true;
  RunState* run = Run();
  if (run && run->gameEnded) return;
  platform::Rigidbody* body = run ? run->playerRigidbody.get() : nullptr;
  // The peak of a jump can also read 0 for a frame, so the lift waits for 0.1 s of unbroken rest.
  if (body && body->velocity().y == 0) {
    tiempoQuieto += platform::Time::deltaTime();
    if (tiempoQuieto >= 0.1f) {
      platform::Debug::Log("Esta quieto, se mueve la bola");
      MoveUp();
      tiempoQuieto = 0;
    }
  } else {
    tiempoQuieto = 0;
  }
}

RunHost* PlayerCollision::Host() const {
  return RunHostOf(gm);
}

// Null exactly when Host() is null, which is why testing the host also covers the run in Bounce.
RunState* PlayerCollision::Run() const {
  RunHost* host = Host();
  return host ? &host->Run() : nullptr;
}

void PlayerCollision::MoveUp() {
  transform().Translate({0, 1.5f, 0}, platform::Space::Self);
}

// A shield sends deadly segments, and objects with unlisted tags, to SafeRule but leaves the
// finish to FinishRule. Without a shield an unlisted tag runs no rule, yet it still stops the wind
// and closes the gate.
void PlayerCollision::OnCollisionEnter(const Collision& c) {
  if (!detectCollision || isDead) return;
  GameObject* other = c.gameObject.get();
  if (!other) return;
  // A boost ends at the first counted contact, whatever its tag, even one from the side.
  if (pm && pm->estaEnBoost) SalioBoost();
  const std::string& tag = other->tag;
  if (tag == tags::kMuerte && !tieneEscudo) {
    DeathRule(c);
  } else if (tag == tags::kPlataforma) {
    SafeRule(c);
  } else if (tieneEscudo && tag != tags::kPlataformaFin) {
    SafeRule(c);
  } else if (tag == tags::kPlataformaFin) {
    FinishRule(c);
  }
  if (aViento) aViento->Stop();
  desactivarParticulas();
  detectCollision = false;
}

// True means the contact is no landing: SafeRule and DeathRule then leave without a bounce, a
// death or a change to the stopwatch. With a segment at height 10, a ball centre at 10.2 is a side
// contact and one at 10.5 is a landing.
bool PlayerCollision::MetFromTheSide(const Collision& c) {
  GameObject* other = c.gameObject.get();
  if (transform().position().y > other->transform().position().y + kSideContactHeight) return false;
  // Met from the side or from below: nudge the ring the way the tower is turning.
  for (platform::Transform* node = &other->transform(); node; node = node->parent()) {
    // The nearest object with this component turns, the segment itself included; if none has it,
    // the contact still counts as one from the side.
    if (node->gameObject()->GetComponent<PlataformaController>()) {
      const float direction = orbitC && orbitC->rotacion > 0 ? 1.0f : -1.0f;
      node->Rotate({0, 1, 0}, 10.0f * direction, platform::Space::World);
      break;
    }
  }
  return true;
}

void PlayerCollision::SafeRule(const Collision& c) {
  if (MetFromTheSide(c)) return;
  stopwatch.Stop();
  if (stopwatch.ElapsedMilliseconds() < kMinBounceMilliseconds) {
    MoveUp();
    // The window runs on from the last bounce: restarting it here let lift follow lift
    // for ever when a fast fall (a boost pickup over the second chance's landing ring)
    // brought the ball back within each new window.
    stopwatch.Start();
    return;
  }
  // PasoPlataforma raises the combo before Bounce records it, so a landing at combo 3 enters the
  // run's best as 4.
  if (combo >= 3) {
    PasoPlataforma(c);
    InstanciarSalpicaduraGrande(c);
  } else {
    InstanciarSalpicadura(c);
  }
  Bounce();
}

// Unlike SafeRule, an early touch here relaunches the ball and opens a new window; it spares the
// ball even at a low combo. Past the window, a combo of 2 or less kills and 3 or more smashes.
void PlayerCollision::DeathRule(const Collision& c) {
  if (MetFromTheSide(c)) return;
  stopwatch.Stop();
  if (stopwatch.ElapsedMilliseconds() < kMinBounceMilliseconds) {
    if (pm) pm->Saltar();
    stopwatch.Restart();
    return;
  }
  if (combo <= 2) {
    Die(c);
    return;
  }
  // Smashed through: the ball never meets this segment again.
  if (platform::PhysicsWorld::Exists()) {
    platform::PhysicsWorld::Current().IgnoreCollision(c.collider.get(),
                                                      gameObject()->GetComponent<platform::Collider>());
  }
  InstanciarSalpicaduraGrande(c);
  PasoPlataforma(c);
  Bounce();
}

void PlayerCollision::Bounce() {
  RunHost* host = Host();
  RunState* run = host ? &host->Run() : nullptr;
  // Recorded before the reset below, which would lose the value.
  if (run && run->maxPlataformasPasadasSeguidas < combo) run->maxPlataformasPasadasSeguidas = combo;
  combo = 0;
  // PlayerMotor forces a fall at full speed while the cap is above its ceiling; without this
  // reset, the launch after a long fall would be cancelled at the next physics step.
  if (pm) pm->tempVelocityLimit = pm->fallVelocityLimit;
  PlayRebote();
  PlayAnimacion();
  if (pa) pa->CambiarAnimacion();
  if (pm) pm->Saltar();
  if (host) {
    const auto shown = [](const platform::Ref<GameObject>& o) { return o && o->activeInHierarchy(); };
    // Jumps made behind an open menu or achievements screen are not counted.
    if (!shown(host->RunUI().menuUI) && !shown(host->AchievementsUI().achievementsUI)) ++run->saltosHechos;
  }
  stopwatch.Restart();
}

void PlayerCollision::Die(const Collision& c) {
  RunHost* host = Host();
  RunState* run = host ? &host->Run() : nullptr;
  if (run && (run->isNivelBonus || run->monedasAgarradas >= 1)) {
    PlayCoinDropping();
    // Three coins worth 5 each show "-15"; a bonus level shows the text even without coins, as
    // "-0".
    if (mpc) mpc->MostrarTexto("-" + std::to_string(run->monedasAgarradas * run->valorMoneda));
  }
  if (host) {
    StartCoroutine(host->EndGame());
    run->lastCollision = c;
  }
  InstanciarSalpicaduraFinal(c);
  // Closes both event handlers and makes PlayerMotor hold the ball still.
  isDead = true;
  StopAnimacion();
  if (auto* body = gameObject()->GetComponent<platform::Rigidbody>()) body->SetDetectCollisions(false);
  // Kept so that ActivarAnimatorsEnPlataformaKilled can restart the same animations later.
  transformPlataformaKilled = GetTopParent(c.gameObject.get());
  FrenarAnimatorsEnPlataformaKilled();
  stopwatch.Restart();
}

// There is no side test and no time window: a counted touch of the finish completes the level from
// whatever direction it comes.
void PlayerCollision::FinishRule(const Collision& c) {
  // Set before InstanciarSalpicaduraFinal, which tests it to show the camera splash.
  tocoPlataformaFin = true;
  RunHost* host = Host();
  const RunState* run = host ? &host->Run() : nullptr;
  if (run && (run->isNivelBonus || run->monedasAgarradas >= 1)) {
    PlayCoinDropOnTable();
    if (mpc) mpc->MostrarTexto("+" + std::to_string(run->monedasAgarradas * run->valorMoneda));
  }
  if (host) host->CompleteLevel();
  if (aLevelComplete) aLevelComplete->Play();
  InstanciarSalpicaduraFinal(c);
  StopAnimacion();
  SalioBoost();
}

void PlayerCollision::OnTriggerEnter(platform::Collider& other) {
  if (!detectCollision || isDead) return;
  const std::string& tag = other.gameObject()->tag;
  if (tag == tags::kPlataforma) {
    PasoPlataforma(other);
  } else if (tag == tags::kBoost) {
    EntroBoost(false);
  } else if (tag == tags::kMoneda) {
    EntroMoneda(other);
  }
  // An unlisted tag closes the gate too, so such a trigger uses up the frame's event.
  detectCollision = false;
}

// The effects follow the combo as it stands before this pass. The third pass after a bounce finds
// 2, brings the fire colours and leaves 3, the value from which a landing smashes.
void PlayerCollision::PasoPlataforma(platform::Collider& trigger) {
  if (combo == 2) {
    CambiarColoresTrailYParticulas();
  } else if (combo == 1) {
    activarParticulas();
  } else if (combo == 0) {
    PlayViento();
  }
  PlayClick();
  InstanciarDestruccion(*trigger.gameObject());
  PassPlatform(*trigger.gameObject());
  // The sweep at the start of the boost reached just the rings active then; the fifth pass of a
  // skill boost sweeps once more, for rings added since.
  if (skillBoostActivada && ++plataformasPasadasEnBoost == 5) DesactivarMeshCollidersPlataformasActivas();
  ScorePass();
}

// Relies on OnCollisionEnter having ruled out a contact without an object.
void PlayerCollision::PasoPlataforma(const Collision& c) {
  GameObject* segment = c.gameObject.get();
  // Set first, because InstanciarDestruccion copies this colour to the debris.
  if (destruccionPlataformaMat) destruccionPlataformaMat->color = colorBola;
  InstanciarDestruccion(*segment);
  ReiniciarColoresTrailYParticulas();
  PassPlatform(*segment);
  ScorePass();
}

// A pass scores the level times the platforms of this fall so far, this one included.
void PlayerCollision::ScorePass() {
  // Level 4 at combo 2 pays 4 * 3 = 12; the combo goes up after the points are worked out.
  const int points = SaturatingMultiply(Data::level, SaturatingAdd(combo, 1));
  InstanciarPlusScore(points);
  if (const RunState* run = Run(); run && run->scoreUI) {
    if (auto* score = run->scoreUI->gameObject()->GetComponent<Score>()) score->AddScore(points);
  }
  ++combo;
}

// Climbs from a segment or trigger to its ring (the object right under the tower
// container), hides the ring and puts a new one at the bottom of the tower.
void PlayerCollision::PassPlatform(GameObject& start) {
  GameObject* ring = &start;
  while (platform::Transform* parent = ring->transform().parent()) {
    if (parent->gameObject()->CompareTag(tags::kWorld)) break;
    ring = parent->gameObject();
  }
  ring->SetActive(false);
  RunHost* host = Host();
  if (!host) return;
  RunState& run = host->Run();
  auto& active = run.plataformasActivas;
  const auto found = std::find(active.begin(), active.end(), ring);
  // A ring that is not in the list is tolerated: its replacement and the pass count still follow.
  if (found != active.end()) active.erase(found);
  host->NuevaPlataforma();
  host->ActualizarProgressBar();
  ++run.plataformasPasadas;
  if (pm) pm->OnPasoPlataforma();
}

void PlayerCollision::EntroBoost(bool usoSkillBoost) {
  activarParticulas();
  if (particulas3) particulas3->Play();
  PlayViento();
  DesactivarMeshCollidersPlataformasActivas();
  // A pickup taken during a skill boost leaves this flag set but starts the count of passes at 0
  // again.
  if (usoSkillBoost) skillBoostActivada = true;
  if (pm) pm->estaEnBoost = true;
  plataformasPasadasEnBoost = 0;
  if (destruccionPlataformaMat) destruccionPlataformaMat->color = platform::Color::red();
  CambiarColoresTrailYParticulas();
}

void PlayerCollision::SalioBoost() {
  skillBoostActivada = false;
  if (pm) pm->estaEnBoost = false;
  plataformasPasadasEnBoost = 0;
  ReiniciarColoresTrailYParticulas();
}

void PlayerCollision::EntroMoneda(platform::Collider& coin) {
  RunHost* host = Host();
  if (!host) return;
  RunState& run = host->Run();
  // Counted first, so the total shown includes this coin.
  ++run.monedasAgarradas;
  const int total = run.monedasAgarradas * run.valorMoneda;
  if (EstrellasActualesController* counter = host->StoreUI().estrellasActualesUI.get()) {
    counter->Habilitar();
    counter->SetCantidad(total);
  }
  if (auto* controller = coin.gameObject()->GetComponent<MonedaController>()) controller->Agarrada(total);
  PlayCoinPickup();
}

void PlayerCollision::DesactivarMeshCollidersPlataformasActivas() {
  const RunState* run = Run();
  if (!run) return;
  for (const auto& ring : run->plataformasActivas) {
    if (GameObject* platform = ring.get()) DesactivarMeshCollidersEnGO(*platform);
  }
}

void PlayerCollision::DesactivarMeshCollidersEnGO(GameObject& platform) {
  for (platform::MeshCollider* mesh : platform.GetComponentsInChildren<platform::MeshCollider>()) {
    // The finish keeps its collider, so a boosted ball still lands on it.
    if (!mesh->gameObject()->CompareTag(tags::kPlataformaFin)) mesh->SetEnabled(false);
  }
}

GameObject* PlayerCollision::GetTopParent(GameObject* t) const {
  if (!t || !transform().parent()) return t;
  // The climb starts at the parent, so the tag of `t` itself is not tested; with no tagged
  // ancestor it ends at the root.
  while (platform::Transform* parent = t->transform().parent()) {
    t = parent->gameObject();
    if (t->CompareTag(tags::kPlataforma)) break;
  }
  return t;
}

void PlayerCollision::FrenarAnimatorsEnPlataformaKilled() {
  if (GameObject* ring = transformPlataformaKilled.get()) SwitchRingAnimations(*ring, false);
}

void PlayerCollision::ActivarAnimatorsEnPlataformaKilled() {
  if (GameObject* ring = transformPlataformaKilled.get()) SwitchRingAnimations(*ring, true);
  // Forgotten after the restart, so a second call does nothing.
  transformPlataformaKilled.reset();
}

}  // namespace torre
