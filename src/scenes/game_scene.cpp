// The game scene: the tower and its container, the ball, the camera rig, the effects,
// the screens and one run controller, wired as the level designer lays them out.
#include <filesystem>

#include "ball/decal_controller.h"
#include "ball/destruccion_controller.h"
#include "ball/eje_controller.h"
#include "ball/moneda_controller.h"
#include "ball/monedas_pierde_controller.h"
#include "ball/orbit.h"
#include "ball/orbit_controller.h"
#include "ball/particulas_controller.h"
#include "ball/player_animation.h"
#include "ball/salpicadura_controller.h"
#include "ball/tags.h"
#include "game/game_manager.h"
#include "game/level_plan.h"
#include "game/level_start_ui_controller.h"
#include "game/object_pooler.h"
#include "game/player_collision.h"
#include "game/player_motor.h"
#include "game/plus_score_controller.h"
#include "game/score.h"
#include "game/second_chance_btn_controller.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_library.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/shadow_decal.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/data.h"
#include "scenes/achievement_pop_ups.h"
#include "scenes/achievements_screen.h"
#include "scenes/ball_models.h"
#include "scenes/ball_pictures.h"
#include "scenes/debug_tools.h"
#include "scenes/game_screens.h"
#include "scenes/game_templates.h"
#include "scenes/ring_templates.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/store_screen.h"
#include "scenes/tuning.h"
#include "store/store_controller.h"
#include "settings_screen/sensitivity_slider_script.h"
#include "themes/settings_manager.h"

namespace torre {

using platform::Color;
using platform::GameObject;
using platform::Ref;
namespace t = tuning;

namespace {

Ref<platform::AudioSource> Sound(const std::string& name, platform::Transform& parent,
                                 std::shared_ptr<const platform::AudioClip> clip, bool loop = false) {
  GameObject* holder = GameObject::Create(name, &parent);
  auto* source = holder->AddComponent<platform::AudioSource>();
  source->clip = std::move(clip);
  source->loop = loop;
  source->playOnAwake = false;
  return source;
}

struct Stage {
  GameObject* world = nullptr;  // the tower container
  GameObject* rig = nullptr;    // the camera rig
  GameObject* ball = nullptr;
  GameObject* eye = nullptr;  // the main camera's object
  platform::Animator* camera = nullptr;
  std::shared_ptr<platform::Material> axis;
};

Stage BuildStage() {
  Stage stage;
  auto* sun = GameObject::Create("Directional Light")->AddComponent<platform::Light>();
  sun->transform().SetLocalEulerAngles({50, -30, 0});
  sun->intensity = 1.0f;

  stage.world = GameObject::Create("World");
  stage.world->tag = tags::kWorld;

  stage.rig = GameObject::Create("orbit");
  stage.rig->transform().SetPosition({0, t::kBallStartHeight, 0});
  GameObject* eye = stage.eye = GameObject::Create("Main Camera", &stage.rig->transform());
  eye->tag = "MainCamera";
  eye->transform().SetLocalPosition({0, 4.2f, -9.5f});
  eye->transform().SetLocalEulerAngles({22, 0, 0});
  auto* camera = eye->AddComponent<platform::Camera>();
  camera->fieldOfView = 55;
  stage.camera = eye->AddComponent<platform::Animator>();
  stage.camera->SetController(CameraZoomController());

  // The axis rides down with the rig until it meets the finish platform.
  GameObject* axis = GameObject::Create("eje", &stage.rig->transform());
  axis->transform().SetLocalPosition({0, -6, 0});
  stage.axis = platform::Material::Create("Eje");
  axis->AddComponent<platform::MeshRenderer>(platform::MeshCache::Shared().Get(platform::CylinderShape{0.55f, 40}),
                                             stage.axis);
  auto* axisBody = axis->AddComponent<platform::Rigidbody>();
  axisBody->SetIsKinematic(true);
  axisBody->SetUseGravity(false);
  // A small trigger at the axis foot, just inside the finish disc: it meets few of its triangles.
  axis->AddComponent<platform::BoxCollider>(glm::vec3(0.12f), glm::vec3(0.3f, -20, 0))->SetIsTrigger(true);
  axis->AddComponent<EjeController>();
  axis->layer = t::kAxisLayer;
  if (platform::PhysicsWorld::Exists()) {
    // Its trigger would otherwise test every ring it slides through, every step.
    for (int layer = 0; layer < 32; ++layer) {
      if (layer != t::kFinishLayer) platform::PhysicsWorld::Current().IgnoreLayerCollision(t::kAxisLayer, layer);
    }
  }
  return stage;
}

}  // namespace

void BuildGameScene() {
  platform::Time::SetFixedDeltaTime(t::kFixedStep);
  GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
  Stage stage = BuildStage();
  const GameTemplates templates = MakeGameTemplates();

  // The ball.
  GameObject* ball = GameObject::Create("Player");
  ball->transform().SetPosition({0, t::kBallStartHeight, -t::kBallOrbitRadius});
  auto playerMat = platform::Material::Create("Bola");
  GameObject* playerForma = BuildBallModels(ball->transform(), playerMat);
  ball->AddComponent<platform::SphereCollider>(t::kBallRadius);
  auto* body = ball->AddComponent<platform::Rigidbody>();
  body->SetConstraints(platform::RigidbodyConstraints::FreezePositionX |
                       platform::RigidbodyConstraints::FreezePositionZ |
                       platform::RigidbodyConstraints::FreezeRotation);
  auto* motor = ball->AddComponent<PlayerMotor>();
  auto* collision = ball->AddComponent<PlayerCollision>();
  auto* rotation = ball->AddComponent<Orbit>();
  rotation->SetEnabled(false);  // until a run starts
  rotation->world = stage.world;
  rotation->sensitivityMob = t::kSensitivityMob;
  rotation->ajusteLag = t::kAjusteLag;
  auto* bounceAnimation = ball->AddComponent<platform::Animation>();
  bounceAnimation->playAutomatically = false;
  for (const auto& clip : BounceClips()) bounceAnimation->AddClip(clip);
  auto* picker = ball->AddComponent<PlayerAnimation>();
  picker->anim = bounceAnimation;
  auto* trail = ball->AddComponent<platform::TrailRenderer>();
  trail->time = 0.35f;
  trail->SetWidths(t::kBallRadius * 1.6f, 0);

  motor->jumpVelocity = t::kJumpVelocity;
  motor->fallVelocityLimit = t::kFallVelocityLimit;
  motor->tempVelocityLimit = t::kFallVelocityLimit;
  motor->boostFallVelocity = t::kBoostFallVelocity;
  motor->fallMultiplier = t::kFallMultiplier;
  motor->fallAcceleration = t::kFallAcceleration;
  motor->maxFallVelocity = t::kMaxFallVelocity;
  motor->rb = body;
  motor->pc = collision;

  // The rig follows the ball down; the fall particles keep to the rig's height.
  auto* follow = stage.rig->AddComponent<OrbitController>();
  follow->player = ball;
  follow->playerPos = t::kBallStartHeight;
  GameObject* fallRig = GameObject::Create("Particulas");
  fallRig->transform().SetPosition({0, t::kBallStartHeight, -t::kBallOrbitRadius});
  fallRig->AddComponent<ParticulasController>()->orbit = stage.rig;
  GameObject* streamA = FallStream("particulas", fallRig->transform(), Color::white());
  GameObject* streamB = FallStream("particulas2", fallRig->transform(), Color::white());
  auto* boostBurst = BoostBurst(ball->transform());

  // The shadow under the ball: a soft dark blob lying flat on the surface below it.
  GameObject* shadow = GameObject::Create("Sombra");
  shadow->transform().SetEulerAngles({90, 0, 0});  // cast straight down
  auto* decal = shadow->AddComponent<platform::ShadowDecal>();
  auto shadowLook = platform::Material::Create("Sombra", {0, 0, 0, 0.5f}, platform::ShaderKind::UnlitTransparent);
  shadowLook->mainTexture = std::string(platform::ProceduralTextures::kSoftDot);
  decal->SetSharedMaterial(shadowLook);
  auto* shade = shadow->AddComponent<DecalController>();
  shade->player = ball;
  shade->decal = decal;
  shade->maxSize = 0.9f;
  shade->minSize = 0.35f;
  shade->minPlayerY = t::kBallRadius;
  shade->maxPlayerY = 3.0f;
  shade->layerMask = ~0;

  // The coins-won or coins-lost text.
  GameObject* coinsText = CoinsText(ball->transform());

  // Pools.
  GameObject* poolHolder = GameObject::Create("ObjectPooler");
  poolHolder->SetActive(false);  // its copies are made once the pools are listed
  auto* pooler = poolHolder->AddComponent<ObjectPooler>();
  // Only the rings this level can draw get copies (every attempt builds its pools anew):
  // a normal level from 13 on draws from the medium or hard set, and from the easy set
  // only its first ring; every other level draws from the easy set alone.
  const LevelPlan plan = ClassifyLevel(Data::level);
  const TemplateSet harder = NormalLevelTemplates(Data::level, 100).set;
  if (plan.kind == LevelKind::Normal && harder != TemplateSet::Facil) {
    pooler->pools.push_back({templates.facil[0], 2});
    for (const auto& ring : harder == TemplateSet::Medio ? templates.medio : templates.dificil) {
      pooler->pools.push_back({ring, t::kRingPoolSize});
    }
  } else {
    for (std::size_t i = 0; i < templates.facil.size(); ++i) {
      pooler->pools.push_back({templates.facil[i], i == 0 ? t::kFirstRingPoolSize : t::kEasyRingPoolSize});
    }
  }
  pooler->pools.push_back({templates.moneda, t::kCoinPoolSize});
  pooler->pools.push_back({templates.boost, t::kBoostPoolSize});
  pooler->pools.push_back({templates.salpicadura, t::kSplashPoolSize});
  pooler->pools.push_back({templates.salpicaduraGrande, t::kSplashPoolSize});
  pooler->pools.push_back({templates.destruccion, t::kSplashPoolSize});
  pooler->pools.push_back({templates.sprSalpicadura, t::kMarkPoolSize});
  poolHolder->SetActive(true);

  // Screens.
  const Screens screens = BuildScreens();

  // Sounds.
  const auto& sounds = kit::Sounds();
  collision->aRebote = Sound("aRebote", ball->transform(), sounds.bounce);
  collision->aClick = Sound("aClick", ball->transform(), sounds.click);
  collision->aViento = Sound("aViento", ball->transform(), sounds.wind, true);
  collision->aCoinPickup = Sound("aCoinPickup", ball->transform(), sounds.coinPickup);
  collision->aCoinDropping = Sound("aCoinDropping", ball->transform(), sounds.coinsLost);
  collision->aCoinDropOnTable = Sound("aCoinDropOnTable", ball->transform(), sounds.coinsWon);
  collision->aLevelComplete = Sound("aLevelComplete", ball->transform(), sounds.levelComplete);

  // The contact rules' references.
  collision->canvas_HUD = screens.hudCanvas;
  collision->orbit = stage.rig;
  collision->orbit_World = stage.world;
  collision->scoreUI = screens.score->gameObject();
  collision->plusScoreUI = templates.plusScore;
  collision->salpicadura = templates.salpicadura;
  collision->salpicaduraGrande = templates.salpicaduraGrande;
  collision->destruccion = templates.destruccion;
  collision->salpicaduraFinal = templates.salpicaduraFinal;
  platform::ParticleSystem* finishBurst = FinishCameraBurst(stage.eye->transform());
  collision->salpicaduraFinalCamara = finishBurst->gameObject();
  collision->sprSalpicadura = templates.sprSalpicadura;
  collision->particulas = streamA;
  collision->particulas2 = streamB;
  collision->particulas3 = boostBurst;
  collision->mpc = coinsText->GetComponent<MonedasPierdeController>();
  collision->playerMat = playerMat;
  collision->destruccionPlataformaMat = templates.debrisMaterial;
  collision->playerTrail = trail;
  collision->pm = motor;
  collision->orbitC = rotation;
  collision->pa = picker;

  // The colour pattern's painter and what it paints.
  auto* sm = GameObject::Create("SettingsManager")->AddComponent<SettingsManager>();
  sm->playerTrailRenderer = trail;
  sm->matPlayer = playerMat;
  sm->matPlataforma = templates.safeMaterial;
  sm->matPlataformaFin = templates.finishMaterial;
  sm->matDestruccionPlataforma = templates.debrisMaterial;
  sm->matEje = stage.axis;
  sm->matMuerte = templates.deadlyMaterial;
  sm->matPowerUp = templates.powerUpMaterial;
  sm->plusScore = templates.models.plusScore;
  sm->textoNivelIzq = screens.currentLevel;
  sm->textoNivelDer = screens.nextLevel;
  sm->playerParticulas = streamA->GetComponent<platform::ParticleSystem>();
  sm->playerParticulas2 = streamB->GetComponent<platform::ParticleSystem>();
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
  collision->gm = gm;
  motor->gm = gm;
  gm->restartDelay = t::kRestartDelay;
  gm->platformDistance = t::kPlatformDistance;
  gm->primerasPlataformas = t::kPrimerasPlataformas;
  gm->alturaPlataforma = t::kFirstPlatformHeight;
  gm->valorMoneda = t::kBonusValorMoneda;
  gm->reiniciosParaIntersticial = t::kReiniciosParaIntersticial;
  gm->plataformas_facil = templates.facil;
  gm->plataformas_medio = templates.medio;
  gm->plataformas_dificil = templates.dificil;
  gm->plataformaFin = templates.plataformaFin;
  gm->boost = templates.boost;
  gm->moneda = templates.moneda;
  gm->player = ball;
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
  screens.WireInto(*gm, *rotation);
  BuildAchievementPopUps(*gm);
  BuildAchievementsScreen(*gm);
  BuildStoreScreen(*gm, *ball, *playerForma, *picker, *sm);
  ShootBallPicturesLater(*playerForma, playerMat, gm->starStoreUI->GetComponent<StoreController>()->items);
  BuildDebugTools();
}

}  // namespace torre
