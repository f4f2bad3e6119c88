// The game scene: the tower and its container, the ball, the camera rig, the effects,
// the screens and one run controller, wired as the level designer lays them out.
#include "ball/destruccion_controller.h"
#include "ball/monedas_pierde_controller.h"
#include "ball/orbit.h"
#include "ball/player_animation.h"
#include "game/drag_hint.h"
#include "game/game_manager.h"
#include "game/level_stars_count_up.h"
#include "game/link_notice.h"
#include "game/pause_controller.h"
#include "game/player_collision.h"
#include "game/player_motor.h"
#include "game/score.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_library.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/achievement_pop_ups.h"
#include "scenes/achievements_screen.h"
#include "scenes/ball_models.h"
#include "scenes/ball_pictures.h"
#include "scenes/debug_tools.h"
#include "scenes/game_pools.h"
#include "scenes/game_screens.h"
#include "scenes/game_stage.h"
#include "scenes/game_templates.h"
#include "scenes/ring_templates.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/store_screen.h"
#include "scenes/tuning.h"
#include "settings_screen/sensitivity_slider_script.h"
#include "shared/tags.h"
#include "store/store_controller.h"
#include "themes/settings_manager.h"

namespace torre {

using platform::GameObject;
using platform::Ref;
namespace t = tuning;

namespace {

// Makes a child of `parent` for one sound, so each has a clip and a loop setting of its own. The
// clip's pointer arrives as a copy: moving it into the source leaves the sound library's own
// pointer in place.
Ref<platform::AudioSource> Sound(const std::string& name, platform::Transform& parent,
                                 std::shared_ptr<const platform::AudioClip> clip, bool loop = false) {
  GameObject* holder = GameObject::Create(name, &parent);
  auto* source = holder->AddComponent<platform::AudioSource>();
  source->clip = std::move(clip);
  source->loop = loop;
  // These sounds wait for the game's events; none should start merely because the scene has
  // loaded.
  source->playOnAwake = false;
  return source;
}

}  // namespace

// Builds the parts first and joins them afterwards, because many refer to each other: the ball
// needs the stage, the pools need the templates, and the run controller needs nearly everything. A
// reference set here must come after the call that builds its target.
void BuildGameScene() {
  platform::Time::SetFixedDeltaTime(t::kFixedStep);
  GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
  Stage stage = BuildStage();
  const GameTemplates templates = MakeGameTemplates();

  const Ball ball = BuildBall(stage);
  PlayerCollision* collision = ball.collision;

  // The coins-won or coins-lost text.
  GameObject* coinsText = CoinsText(ball.object->transform());

  BuildPools(templates);

  // Screens.
  const GameScreens screens = BuildScreens();

  // Sounds.
  const auto& sounds = kit::Sounds();
  collision->aRebote = Sound("aRebote", ball.object->transform(), sounds.bounce);
  collision->aClick = Sound("aClick", ball.object->transform(), sounds.click);
  // The one looping sound of the scene: once started it goes on until something stops it.
  collision->aViento = Sound("aViento", ball.object->transform(), sounds.wind, true);
  collision->aCoinPickup = Sound("aCoinPickup", ball.object->transform(), sounds.coinPickup);
  collision->aCoinDropping = Sound("aCoinDropping", ball.object->transform(), sounds.coinsLost);
  collision->aCoinDropOnTable = Sound("aCoinDropOnTable", ball.object->transform(), sounds.coinsWon);
  collision->aLevelComplete = Sound("aLevelComplete", ball.object->transform(), sounds.levelComplete);

  // The contact rules' references.
  collision->canvas_HUD = screens.hudCanvas;
  collision->orbit = stage.rig;
  collision->orbit_World = stage.world;
  collision->scoreUI = screens.score->gameObject();
  collision->plusScoreUI = templates.plusScore;
  // This, the big splash, the debris and the paint mark are the same templates BuildPools lists.
  // Replacing one here alone would leave the contact rules asking for an object that has no pool.
  collision->salpicadura = templates.salpicadura;
  collision->salpicaduraGrande = templates.salpicaduraGrande;
  collision->destruccion = templates.destruccion;
  collision->salpicaduraFinal = templates.salpicaduraFinal;
  // Built under the camera's own transform, so the burst stays with the view. The contact rules
  // get its object and the painter, further down, its particle system.
  platform::ParticleSystem* finishBurst = FinishCameraBurst(stage.eye->transform());
  collision->salpicaduraFinalCamara = finishBurst->gameObject();
  collision->sprSalpicadura = templates.sprSalpicadura;
  collision->particulas = ball.streamA;
  collision->particulas2 = ball.streamB;
  collision->particulas3 = ball.boostBurst;
  // The component of the coins text, while the run controller gets the whole object as
  // monedasPierdeObj; both must come from the same text.
  collision->mpc = coinsText->GetComponent<MonedasPierdeController>();
  collision->playerMat = ball.material;
  collision->destruccionPlataformaMat = templates.debrisMaterial;
  collision->playerTrail = ball.trail;
  collision->pm = ball.motor;
  collision->orbitC = ball.rotation;
  collision->pa = ball.picker;

  // The colour pattern's painter and what it paints.
  auto* sm = GameObject::Create("SettingsManager")->AddComponent<SettingsManager>();
  sm->playerTrailRenderer = ball.trail;
  // The same material as the contact rules' playerMat and the one the ball pictures are shot with,
  // so a colour set through any of them shows in the others.
  sm->matPlayer = ball.material;
  sm->matPlataforma = templates.safeMaterial;
  sm->matPlataformaFin = templates.finishMaterial;
  sm->matDestruccionPlataforma = templates.debrisMaterial;
  sm->matEje = stage.axis;
  sm->matMuerte = templates.deadlyMaterial;
  sm->matPowerUp = templates.powerUpMaterial;
  sm->plusScore = templates.models.plusScore;
  // The run controller receives these same two labels with the rest of screens.run, so painter and
  // controller work on one pair.
  sm->textoNivelIzq = screens.run.currentLevelUI;
  sm->textoNivelDer = screens.run.nextLevelUI;
  // The contact rules hold the streams as objects; the painter needs the particle systems on them.
  sm->playerParticulas = ball.streamA->GetComponent<platform::ParticleSystem>();
  sm->playerParticulas2 = ball.streamB->GetComponent<platform::ParticleSystem>();
  sm->objSalpicadura = templates.models.salpicadura;
  sm->objFinal = templates.models.salpicaduraFinal;
  sm->fondoBarUI = screens.barBackground;
  sm->progressBarUI = screens.progressBarImage;
  sm->circuloIzqUI = screens.currentLevelCircle;
  sm->circuloDerUI = screens.nextLevelCircle;
  sm->sprSalpicadura = templates.models.sprSalpicadura;
  sm->objFinalCamara = finishBurst;
  // The run's star counter image (estrellasActualesUI) is the store screen's to build.

  // The run controller.
  GameObject* managerObject = GameObject::Create(names::kGameManager);
  auto* gm = managerObject->AddComponent<GameManager>();
  gm->sm = sm;
  // The ball's parts were built before the run controller existed, so their way back to it is
  // filled in only now.
  collision->gm = gm;
  ball.motor->gm = gm;
  gm->restartDelay = t::kRestartDelay;
  gm->platformDistance = t::kPlatformDistance;
  gm->primerasPlataformas = t::kPrimerasPlataformas;
  gm->alturaPlataforma = t::kFirstPlatformHeight;
  gm->valorMoneda = t::kBonusValorMoneda;
  gm->reiniciosParaIntersticial = t::kReiniciosParaIntersticial;
  // All three ring sets are given whatever the level, though BuildPools made copies only of those
  // this level can draw. A change to how levels choose their sets has to reach both sides.
  gm->plataformas_facil = templates.facil;
  gm->plataformas_medio = templates.medio;
  gm->plataformas_dificil = templates.dificil;
  gm->plataformaFin = templates.plataformaFin;
  gm->boost = templates.boost;
  gm->moneda = templates.moneda;
  gm->player = ball.object;
  gm->orbit = stage.rig;
  gm->orbit_World = stage.world;
  gm->camAnimator = stage.camera;
  gm->monedasPierdeObj = coinsText;
  gm->audio_button = Sound("audio_button", managerObject->transform(), sounds.buttonClick);
  gm->bannerID = "banner-torre";
  gm->interstitialID = "interstitial-torre";
  gm->rewardedID = "rewarded-torre";
  gm->deviceIds = {"test-device-1", "test-device-2", "test-device-3",
                   "test-device-4", "test-device-5", "test-device-6"};
  gm->tarvoxenPackage = "com.tarvoxen.game";
  // The screens of a run at once; the score and the helpers on the screens on their own.
  RunScreens& runScreens = *gm;
  // Assigning through the base reference copies only the RunScreens part of the controller and
  // leaves its other fields alone. It replaces that part whole, so a single field of it must be
  // set after this line, not before.
  runScreens = screens.run;
  gm->scoreUI = screens.score;
  screens.linkNotice->gm = gm;
  screens.pause->gm = gm;
  screens.dragHint->gm = gm;
  screens.completeStars->gm = gm;
  // Kept after the copy of screens.run, which would overwrite any of those fields set earlier.
  screens.settings.WireInto(*gm, *ball.rotation);
  // The achievements' screens and the store's, each at once.
  AchievementScreens achievementScreens;
  // Both achievement builders work on the same struct, so it is copied into the controller only
  // after the second; copied between the two, it would lack whatever the second one adds.
  BuildAchievementPopUps(*gm, achievementScreens);
  BuildAchievementsScreen(achievementScreens, *screens.run.menuUI);
  static_cast<AchievementScreens&>(*gm) = achievementScreens;
  // Needs the ball's models and the painter ready, which is why the store comes this late.
  StoreScreens storeScreens = BuildStoreScreen(*gm, *ball.object, *ball.models, *ball.picker, *sm);
  // The star count belongs to the run's screens, not the store's: it is added to the struct before
  // the copy below carries it into the controller.
  storeScreens.estrellasUI = screens.stars;
  static_cast<StoreScreens&>(*gm) = storeScreens;
  // Reads starStoreUI from the controller, so it has to follow the screen copies above. The shots
  // are only queued here; they borrow the ball's material later, one a frame.
  ShootBallPicturesLater(*ball.models, ball.material, gm->starStoreUI->GetComponent<StoreController>());
  // Finds the camera by its tag, so it can run only once the stage stands.
  BuildDebugTools();
}

}  // namespace torre
