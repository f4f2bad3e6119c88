/*
 * Assembles the fixed objects of the game scene in two steps. BuildStage makes the light, an empty
 * tower container and a rig that carries the camera and the axis as children, so that moving the
 * rig moves both. BuildBall needs that same Stage: it hands the container to the ball's turning
 * component and puts the follower that tracks the ball on the rig. Ball, rig and fall particles
 * share one start height, so nothing has to catch up on the first frame.
 */
#include "scenes/game_stage.h"

#include "ball/decal_controller.h"
#include "ball/eje_controller.h"
#include "ball/orbit.h"
#include "ball/orbit_controller.h"
#include "ball/particulas_controller.h"
#include "ball/player_animation.h"
#include "ball/tower_width_fit.h"
#include "game/player_collision.h"
#include "game/player_motor.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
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
#include "platform/render/procedural_textures.h"
#include "platform/render/shadow_decal.h"
#include "platform/render/trail_renderer.h"
#include "scenes/ball_models.h"
#include "scenes/game_templates.h"
#include "scenes/tuning.h"
#include "shared/tags.h"

namespace torre {

using platform::Color;
using platform::GameObject;
namespace t = tuning;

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
  // The camera sits on the negative Z side, where BuildBall also puts the ball. This Z equals the
  // far end of the zoom clips, which animate Z alone and leave the height as set here.
  eye->transform().SetLocalPosition({0, t::kCameraHeight, -t::kCameraDistance});
  eye->transform().SetLocalEulerAngles({t::kCameraPitch, 0, 0});
  auto* camera = eye->AddComponent<platform::Camera>();
  camera->fieldOfView = t::kCameraFieldOfView;
  auto* fit = eye->AddComponent<TowerWidthFit>();
  fit->camera = camera;
  fit->fieldOfView = t::kCameraFieldOfView;
  fit->tunedAspect = t::kCameraTunedAspect;
  stage.camera = eye->AddComponent<platform::Animator>();
  stage.camera->SetController(CameraZoomController());

  // The axis rides down with the rig until it meets the finish platform.
  GameObject* axis = GameObject::Create("eje", &stage.rig->transform());
  // The cylinder is 40 long and centred 6 below the rig, so it reaches from 14 above the rig to 26
  // below it.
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
      // Only objects on kFinishLayer can set off the axis trigger. The filter belongs to the
      // current physics world, so that world must exist before BuildStage runs; without one this
      // step is skipped.
      if (layer != t::kFinishLayer) platform::PhysicsWorld::Current().IgnoreLayerCollision(t::kAxisLayer, layer);
    }
  }
  return stage;
}

Ball BuildBall(const Stage& stage) {
  GameObject* ball = GameObject::Create("Player");
  ball->transform().SetPosition({0, t::kBallStartHeight, -t::kBallOrbitRadius});
  auto playerMat = platform::Material::Create("Bola");
  GameObject* playerForma = BuildBallModels(ball->transform(), playerMat);
  ball->AddComponent<platform::SphereCollider>(t::kBallRadius);
  auto* body = ball->AddComponent<platform::Rigidbody>();
  // The ball only moves up and down. Sideways travel is an illusion made by turning the tower
  // container around it.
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
  // The trail starts at 1.6 radii, which is 80 percent of the ball's width, and tapers to nothing.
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
  // The follower is added here and not in BuildStage because it needs the ball. Its starting
  // height must match the ball's and the rig's.
  follow->player = ball;
  follow->playerPos = t::kBallStartHeight;
  GameObject* fallRig = GameObject::Create("Particulas");
  // Kept apart from the ball, because the bounce clips scale the ball object itself and would
  // stretch its children too.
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
  // A ball resting on a surface has its centre one radius above it, so this is the lowest height
  // worth measuring.
  shade->minPlayerY = t::kBallRadius;
  shade->maxPlayerY = 3.0f;
  // All bits set: the shadow may fall on every layer, the finish layer included.
  shade->layerMask = ~0;

  // Filled by position, so the order must follow the fields of Ball. Swapping two game objects,
  // such as the two streams, would still compile.
  return {ball, playerMat, playerForma, motor, collision, rotation, picker, trail, streamA, streamB, boostBurst};
}

}  // namespace torre
