#pragma once
// Turns the ball's contacts and trigger entries into game events: bounces, passes
// through gaps, combos and smashes, coins and boosts, the shield, death and the finish.
// A frame gate lets at most one contact or trigger count per frame. Its effect
// operations (splashes, debris, floating score, sounds) and its look (fire colours,
// bounce animation) live in player_collision_effects.cpp and player_collision_look.cpp.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"
#include "platform/physics/collision.h"
#include "platform/render/gradient.h"

namespace platform {
class AudioSource;
class Collider;
class Material;
class ParticleSystem;
class TrailRenderer;
}  // namespace platform

namespace torre {

class RunHost;
struct RunState;
class MonedasPierdeController;
class ObjectPooler;
class Orbit;
class PlayerAnimation;
class PlayerMotor;
class PlusScoreController;

class PlayerCollision : public platform::Component {
 public:
  platform::Ref<platform::GameObject> manager;  // no step reads it
  platform::Ref<platform::GameObject> canvas_HUD;
  platform::Ref<platform::GameObject> orbit;
  platform::Ref<platform::GameObject> orbit_World;
  platform::Ref<platform::GameObject> scoreUI;
  platform::Template plusScoreUI;
  platform::Ref<platform::AudioSource> aRebote, aClick, aViento, aCoinPickup, aCoinDropping, aCoinDropOnTable,
      aLevelComplete;
  platform::Template salpicadura, salpicaduraGrande, destruccion, salpicaduraFinal;
  platform::Ref<platform::GameObject> salpicaduraFinalCamara;
  platform::Template sprSalpicadura;
  platform::Ref<platform::GameObject> particulas, particulas2;
  platform::Ref<platform::ParticleSystem> particulas3;
  platform::Ref<MonedasPierdeController> mpc;
  std::shared_ptr<platform::Material> playerMat, destruccionPlataformaMat;
  platform::Ref<platform::TrailRenderer> playerTrail;
  platform::Gradient particulasColor, particulas2Color, playerTrailColor;
  platform::Color colorBola = platform::Color::white();
  bool isDead = false;
  int combo = 1;
  float tiempoQuieto = 0;
  int plataformasPasadasEnBoost = 0;
  bool skillBoostActivada = false;
  bool tieneEscudo = false;
  platform::Ref<platform::Component> gm;  // the run controller, a RunHost
  platform::Ref<PlayerMotor> pm;
  platform::Ref<Orbit> orbitC;
  platform::Ref<PlayerAnimation> pa;
  platform::Ref<ObjectPooler> op;
  platform::Ref<platform::GameObject> transformPlataformaKilled;
  platform::Stopwatch stopwatch;
  bool detectCollision = true;
  bool tocoPlataformaFin = false;

  // A contact this soon after the last bounce is a double touch, not a new bounce.
  static constexpr long kMinBounceMilliseconds = 200;
  // A ball centre at most this far above a segment's origin met it from the side.
  static constexpr float kSideContactHeight = 0.3f;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnTriggerEnter(platform::Collider& other) override;

  void EntroBoost(bool usoSkillBoost);
  void FrenarAnimatorsEnPlataformaKilled();
  void ActivarAnimatorsEnPlataformaKilled();
  // Saves the trail and particle gradients the scene was just painted with, to return to
  // after the fire colours, and takes the ball's colour for `nombreBola` (a store ball
  // with a colour of its own, or the pattern's ball colour).
  void SetColores(const std::string& nombreBola = "");

 private:
  // Contact rules.
  void SafeRule(const platform::Collision& c);
  void DeathRule(const platform::Collision& c);
  void FinishRule(const platform::Collision& c);
  bool MetFromTheSide(const platform::Collision& c);
  void Bounce();
  void Die(const platform::Collision& c);
  void PasoPlataforma(platform::Collider& trigger);
  void PasoPlataforma(const platform::Collision& c);
  void PassPlatform(platform::GameObject& start);
  void ScorePass();
  void SalioBoost();
  void EntroMoneda(platform::Collider& coin);
  void DesactivarMeshCollidersPlataformasActivas();
  static void DesactivarMeshCollidersEnGO(platform::GameObject& platform);
  [[nodiscard]] platform::GameObject* GetTopParent(platform::GameObject* t) const;
  [[nodiscard]] RunHost* Host() const;
  [[nodiscard]] RunState* Run() const;
  void MoveUp();

  // Effects.
  void InstanciarSalpicadura(const platform::Collision& c);
  void InstanciarSalpicaduraGrande(const platform::Collision& c);
  void InstanciarSalpicaduraFinal(const platform::Collision& c);
  void InstanciarDestruccion(const platform::GameObject& at);
  void InstanciarPlusScore(int score);
  void Splash(const platform::Collision& c, const platform::Template& splash);
  void PlayRebote();
  void PlayViento();
  void PlayCoinPickup();
  void PlayCoinDropping();
  void PlayCoinDropOnTable();
  void PlayClick();
  void StopViento();
  void PlayLevelComplete();
  void activarParticulas();
  void desactivarParticulas();

  // Look.
  void CambiarColoresTrailYParticulas();
  void ReiniciarColoresTrailYParticulas();
  void PlayAnimacion();
  void StopAnimacion();

  std::vector<platform::Ref<PlusScoreController>> plusScores_;  // made so far, shown again once hidden
};

// The click's pitch for a combo: rising 5% a platform up to 1.5, then 2% a platform more.
[[nodiscard]] float ClickPitch(int combo);

}  // namespace torre
